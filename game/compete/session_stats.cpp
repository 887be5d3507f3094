/*
 * Turns one player's session into statistics in two forms: fixed-width screen lines and transcript
 * text. Both forms read the same SessionStatsSource and share the per-catch line. The screen form
 * pads every number. The transcript writes most totals unpadded and separates sections with blank
 * lines. SaveTranscript asks for a file name, writes the transcript in one atomic write, and
 * reports the outcome in a message.
 */
#include "game/compete/session_stats.h"

#include "game/base/files.h"
#include "game/base/format.h"
#include "game/compete/records_check.h"
#include "game/compete/records_view.h"

namespace b3 {

namespace {

// A negative hole or one past the end gives the static empty name, which outlives the call so a
// reference can be returned.
const std::string& HoleName(const World& world, int hole) {
  static const std::string kNone;
  return hole >= 0 && static_cast<size_t>(hole) < world.holes.size()
             ? world.holes[static_cast<size_t>(hole)].name
             : kNone;
}

// One catch: minute, species, length, weight, points, hole, line test and bait or lure.
std::string CatchLine(const SessionStatsSource& source, const CatchEntry& entry) {
  // The field widths are: minute 3, species left-aligned in 33, length 6.2, weight in pounds and
  // ounces, points 6, hole left-aligned in 33, line test 2, then the bait name. lineClass & 7
  // keeps the table index within 0 to 7. In the tests, classes 1, 3 and 6 print as 4, 8 and 20.
  return Format("%3d%c%-33s%6.2f%c", entry.minute, ' ', SpeciesNameOfCatch(source.world, entry).c_str(),
                entry.length, ' ') +
         PoundsAndOunces(entry.weight) +
         Format("%c%6d%c%-33s%2d%c%s", ' ', entry.points, ' ', HoleName(source.world, entry.hole).c_str(),
                kLineTestPounds[entry.lineClass & 7], ' ', source.items[entry.bait].name.c_str());
}

// Non-fish catches are subtracted, e.g. four catches including one boot give 3.
int FishCaught(const SessionRecord& session) { return session.catchCount - session.nonFishCount; }

}  // namespace

std::vector<std::string> SessionStatsLines(const SessionStatsSource& source) {
  const SessionRecord& s = source.session;
  std::vector<std::string> lines;
  lines.push_back("Player: " + source.character.name);
  lines.push_back("World: " + source.world.name);
  lines.push_back(kSessionStatsHeader);
  for (const auto& entry : s.catches) lines.push_back(CatchLine(source, entry));
  lines.push_back("Hours Fished: " + std::to_string(source.sessionHours));
  lines.push_back("Number Caught by Species:");
  // Only species with catches are listed, in base-species index order, not in the order they were
  // caught.
  for (size_t b = 0; b < s.caughtBySpecies.size(); ++b)
    if (s.caughtBySpecies[b] > 0)
      lines.push_back(Format("%-32s%3d", source.species[b].name.c_str(), s.caughtBySpecies[b]));
  // Prints e.g. "  3 of  2 species!".
  lines.push_back("Total Fish Caught: " + Format("%3d%s%2d", FishCaught(s), " of ", SpeciesCaught(s)) +
                  " species!");
  lines.push_back("Non-Fish Caught: " + Format("%3d", s.nonFishCount));
  lines.push_back("Total Points: " + Format("%7d", SessionPoints(s)));
  lines.push_back("Bait Lost: " + Format("%3d", s.baitLost));
  lines.push_back("Items Lost: " + Format("%3d", s.itemsLost));
  lines.push_back("Line Lost (feet): " + Format("%5d", s.lineLost));
  lines.push_back("Incidents: " + Format("%2d", s.incidents));
  std::string hookSetting =
      "Hook-Setting %: " + Format("%3d", s.hooksSet) + " /" + Format("%4d", s.hookSetTries);
  // The percentage is added only when tries > 0, which avoids dividing by zero; 4 of 7 prints "=
  // 57.1". With no tries the line ends at "/   0".
  if (s.hookSetTries > 0) hookSetting += "= " + Format("%5.1f", s.hooksSet * 100.0 / s.hookSetTries);
  lines.push_back(hookSetting);
  lines.push_back(Format("%3d", s.gotAway) + " got away!");
  return lines;
}

std::string TranscriptText(const SessionStatsSource& source) {
  const SessionRecord& s = source.session;
  std::string text = Format("%s%s\n", "Player: ", source.character.name.c_str());
  text += Format("%s%s\n", "World: ", source.world.name.c_str());
  text += Format("%s%d\n\n", "Hours Fished: ", source.sessionHours);
  text += Format("%s\n", kSessionStatsHeader);
  for (const auto& entry : s.catches) text += CatchLine(source, entry) + "\n";
  // The per-species section is left out when nothing was caught.
  if (!s.catches.empty()) {
    text += Format("\n%s\n", "Number Caught by Species: ");
    for (size_t b = 0; b < s.caughtBySpecies.size(); ++b)
      if (s.caughtBySpecies[b] > 0)
        text += Format("%-32s%3d\n", source.species[b].name.c_str(), s.caughtBySpecies[b]);
  }
  text +=
      Format("\n%s%d%s%d%s\n", "Total Fish Caught: ", FishCaught(s), " of ", SpeciesCaught(s), " species!");
  text += Format("%s%d\n", "Non-Fish Caught: ", s.nonFishCount);
  text += Format("%s%d\n", "Total Points: ", SessionPoints(s));
  text += Format("%s%d\n", "Bait Lost: ", s.baitLost);
  text += Format("%s%d\n", "Items Lost: ", s.itemsLost);
  text += Format("%s%d\n", "Line Lost (feet): ", s.lineLost);
  text += Format("%s%d\n", "Incidents: ", s.incidents);
  // The line ends with ':' whether or not a percentage follows.
  text += Format("%s%d%s%d%c", "Hook-Setting %: ", s.hooksSet, " / ", s.hookSetTries, ':');
  if (s.hookSetTries > 0) text += Format("%5.1f", s.hooksSet * 100.0 / s.hookSetTries);
  text += Format("\n%d%s\n", s.gotAway, " got away!");
  return text;
}

TranscriptResult SaveTranscript(GameShell& shell, const SessionStatsSource& source) {
  FileDialogSpec spec;
  spec.kind = FileDialogKind::kSave;
  spec.title = "Save Transcript File As";
  spec.filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
  spec.defaultExtension = "*.TXT";
  const auto path = shell.host().FileDialog(spec);
  // An empty result means the dialog was cancelled.
  if (!path) {
    shell.Message("File not selected");
    return TranscriptResult::kNotSaved;
  }
  // Any write failure gives one message and kNotSaved, and no partial file is left.
  if (!WriteFileAtomically(*path, TranscriptText(source))) {
    shell.Message("Error saving file, not saved!");
    return TranscriptResult::kNotSaved;
  }
  shell.Message("File " + path->string() + " saved successfully!");
  return TranscriptResult::kSaved;
}

}  // namespace b3

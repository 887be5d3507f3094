/*
 * Shows the player's settings in a four-page property sheet and writes them back only when the
 * sheet ends with OK. Each page function creates its controls from the current Preferences. The
 * Screensaver page's Species button opens a nested list dialog that edits a working copy of the
 * distribution species, held by EditPreferences and captured by reference. ReadSheet copies the
 * controls and that working copy into the settings, so Cancel discards both.
 */
#include "game/shell/preferences_sheet.h"

#include <string>
#include <vector>

#include "game/data/species.h"
#include "game/platform/dialog.h"

namespace b3 {

namespace {

// The pages in the order the sheet shows them, with their dialog numbers.
enum Page { kMiscPage = 0, kAfterCastPage = 1, kScreensaverPage = 2, kSoundPage = 3 };

// CPrefMiscDlg (256)
constexpr int kOs95 = 1107;
constexpr int kOsNt = 1108;
constexpr int kAutoReRig = 1110;
constexpr int kFishHe = 1044;
constexpr int kFishPc = 1045;
// CPrefAftCastDlg (258)
constexpr int kSpeedupFactor = 1048;
constexpr int kMaxWaterline = 1047;
constexpr int kWaterSmooth = 1113;
constexpr int kWaterPerfect = 1114;
// CPrefScrnSvrDlg (257)
constexpr int kDistributionLength = 1043;
constexpr int kMaxFish = 1042;
constexpr int kWaterColour = 1041;
constexpr int kDistributionNumber = 1111;
constexpr int kSpeciesButton = 1112;
// CPrefSoundsDlg (259)
constexpr int kAfterCastSound = 1039;
constexpr int kFishAlarm = 1040;
constexpr int kBitesSpeaker = 1103;
constexpr int kBitesSoundCard = 1104;
// "Base Species Allowed" (154)
constexpr int kSpeciesList = 1100;
constexpr int kAllowAll = 1101;
constexpr int kDisallowAll = 1102;

using Distributions = decltype(Preferences::distributionSpecies);

void AddMiscPage(DialogModel& d, const Preferences& p) {
  d.AddPage(256, "Misc");
  d.AddGroup(0, "Operating System");
  // Both radios pass kOs95 as the second argument, putting them in one group; a stored value other
  // than 0 or 1 leaves both unchecked and is read back as 0.
  d.AddRadio(kOs95, kOs95, "95/98", p.windowsNT == 0);
  d.AddRadio(kOsNt, kOs95, "NT", p.windowsNT == 1);
  d.AddCheck(kAutoReRig, "Auto Re-Rig", p.autoReRig != 0);
  d.AddGroup(0, "Fish");
  d.AddRadio(kFishHe, kFishHe, "All Fish are \"He\"", p.politeFish == 0);
  d.AddRadio(kFishPc, kFishHe, "\"P.C.\"", p.politeFish == 1);
}

void AddAfterCastPage(DialogModel& d, const Preferences& p) {
  d.AddPage(258, "After Cast");
  d.AddNumberEdit(kSpeedupFactor, "Sp&eedup Factor", p.speedupFactor, 1.0, 8.0);
  // An integer edit over a float setting: it shows the whole part.
  d.AddIntegerEdit(kMaxWaterline, "Max &Waterline", static_cast<int>(p.maxWaterline), 0, 100);
  d.AddGroup(0, "Water Graphics");
  d.AddRadio(kWaterSmooth, kWaterSmooth, "Smooth, but not always perfect", p.waterGraphics == 0);
  d.AddRadio(kWaterPerfect, kWaterSmooth, "Perfect, but possibly flickery", p.waterGraphics == 1);
}

// "Base Species Allowed": the species of one distribution, chosen in a list of the 64
// base species. True when the player pressed OK.
bool ChooseDistributionSpecies(Host& host, const BaseSpeciesTable& catalogue,
                               std::array<int32_t, Preferences::kSpecies>& species) {
  std::vector<std::string> names;
  std::vector<int> allowed;
  for (int s = 0; s < Preferences::kSpecies; ++s) {
    names.push_back(BaseSpeciesAt(catalogue, s).name);
    // Any nonzero flag counts as allowed, and its species index becomes a preselected list line.
    if (species[static_cast<size_t>(s)] != 0) allowed.push_back(s);
  }
  DialogModel d(154, "Base Species Allowed");
  d.AddList(kSpeciesList, names, true);
  d.SetSelections(kSpeciesList, allowed);
  d.AddAllowAllButtons(kSpeciesList, kAllowAll, kDisallowAll);
  d.AddOkCancel();
  // Cancel or any other result returns before the flags are touched.
  if (host.RunDialog(d) != DialogResult::kOk) return false;
  // Flags are cleared, then set to 1 for each selected index, so they end as 0 or 1; selections 1,
  // 2 and 63 leave exactly those three set.
  species.fill(0);
  for (int s : d.Selections(kSpeciesList)) species[static_cast<size_t>(s)] = 1;
  return true;
}

// The "Species" button works on the sheet's own copy of the distributions, so that Cancel
// on the sheet drops what it chose.
void AddScreensaverPage(DialogModel& d, const Preferences& p, const BaseSpeciesTable& catalogue,
                        Distributions& working) {
  d.AddPage(257, "Screensaver");
  d.AddNumberEdit(kDistributionLength, "&Distribution Length", p.distributionLength, 0.1, 10.0);
  d.AddIntegerEdit(kMaxFish, "Max # &Fish", p.maxScreensaverFish, 1, 32);
  d.AddIntegerEdit(kWaterColour, "Water &Color", p.waterColour, 0, 255);
  // Shows the 0-based distribution index plus one, e.g. 4 as 5; ReadSheet subtracts the one again.
  d.AddIntegerEdit(kDistributionNumber, "Distribution #", p.distribution + 1, 1, 12);
  d.AddButton(kSpeciesButton, "Species", [&catalogue, &working](DialogModel& dialog, Host& host) {
    // The page's fields are exchanged first; a field out of range stops here.
    if (!dialog.ValidateAndReport(host, kScreensaverPage)) return ButtonOutcome::kStay;
    const int number = dialog.Integer(kDistributionNumber);
    // Guards the index into working: number 1 selects working[0], and kDistributions selects the
    // last entry.
    if (number < 1 || number > Preferences::kDistributions) return ButtonOutcome::kStay;
    // The result is ignored: OK has written into working, Cancel has left it alone, and either way
    // the sheet stays open.
    ChooseDistributionSpecies(host, catalogue, working[static_cast<size_t>(number - 1)]);
    return ButtonOutcome::kStay;
  });
}

void AddSoundPage(DialogModel& d, const Preferences& p) {
  d.AddPage(259, "Sound");
  d.AddCheck(kAfterCastSound, "&After Cast", p.afterCastSound != 0);
  d.AddCheck(kFishAlarm, "&LCR Fish Alarm", p.fishAlarm != 0);
  d.AddGroup(0, "Bites");
  d.AddCheck(kBitesSpeaker, "PC Speaker", p.bitesSpeaker != 0);
  d.AddCheck(kBitesSoundCard, "Sound Card", p.bitesSoundCard != 0);
}

// The pages' values back into the settings (after OK, so every edit is in range).
void ReadSheet(const DialogModel& d, const Distributions& working, Preferences& p) {
  // For each radio pair only one control is read, and the other is taken as its complement.
  p.windowsNT = d.Checked(kOsNt) ? 1 : 0;
  p.autoReRig = d.Checked(kAutoReRig) ? 1 : 0;
  p.politeFish = d.Checked(kFishPc) ? 1 : 0;
  p.speedupFactor = static_cast<float>(d.Number(kSpeedupFactor));
  p.maxWaterline = static_cast<float>(d.Integer(kMaxWaterline));
  // Inverted: Smooth checked stores 0, anything else 1.
  p.waterGraphics = d.Checked(kWaterSmooth) ? 0 : 1;
  p.distributionLength = static_cast<float>(d.Number(kDistributionLength));
  p.maxScreensaverFish = d.Integer(kMaxFish);
  p.waterColour = d.Integer(kWaterColour);
  p.distribution = d.Integer(kDistributionNumber) - 1;
  // Includes every distribution changed with the Species button while this sheet was open.
  p.distributionSpecies = working;
  p.afterCastSound = d.Checked(kAfterCastSound) ? 1 : 0;
  p.fishAlarm = d.Checked(kFishAlarm) ? 1 : 0;
  p.bitesSpeaker = d.Checked(kBitesSpeaker) ? 1 : 0;
  p.bitesSoundCard = d.Checked(kBitesSoundCard) ? 1 : 0;
}

}  // namespace

void EditPreferences(Host& host, Preferences& preferences, const BaseSpeciesTable& species) {
  // The Species button edits this copy through a reference, so it must outlive RunDialog, which it
  // does as a local of this function.
  Distributions working = preferences.distributionSpecies;
  DialogModel sheet(0, "Preferences");
  AddMiscPage(sheet, preferences);
  AddAfterCastPage(sheet, preferences);
  AddScreensaverPage(sheet, preferences, species, working);
  AddSoundPage(sheet, preferences);
  sheet.AddOkCancel();
  // Any result but OK returns here, leaving every setting, distribution species included, as it
  // was.
  if (host.RunDialog(sheet) != DialogResult::kOk) return;
  ReadSheet(sheet, working, preferences);
}

}  // namespace b3

/*
 * Builds the text lines of the rig panel and the clock strings. Each rig part is an index into its
 * own category range of the item table; PartName turns it into a catalogue name, or "None
 * Selected" when it is out of range. Line length, lure colour, float depth and tippet length are
 * added only when the part they belong to is valid.
 */
#include "game/fishing/hole_panel.h"

#include "game/base/format.h"
#include "game/fishing/rig_rules.h"

namespace b3 {

namespace {

constexpr const char* kNoneSelected = "None Selected";

// The catalogue name of part `index` of a category starting at `first`, or "None Selected".
std::string PartName(const ItemTable& items, int first, int count, int index) {
  // A negative index, such as -1 for a removed part, or one at or past `count` reads no item.
  if (index < 0 || index >= count) return kNoneSelected;
  return items[static_cast<size_t>(first + index)].name;
}

}  // namespace

std::vector<std::string> RigPanelLines(const Rig& rig, int k, const ItemTable& items,
                                       const TackleTables& tackle) {
  namespace ri = rig_items;
  std::vector<std::string> lines;
  lines.push_back("Rig " + Format("%1d", k + 1));
  lines.push_back("Rod: " + PartName(items, ri::kRodFirst, ri::kRodCount, rig.rod));
  lines.push_back("Reel: " + PartName(items, ri::kReelFirst, ri::kReelCount, rig.reel));
  // The feet on the reel are shown only with a valid line; otherwise the whole line reads "None
  // Selected".
  if (rig.line >= 0 && rig.line < ri::kLineCount)
    lines.push_back("Line: " + Format("%5d", rig.lineOnReel) + " feet of " +
                    PartName(items, ri::kLineFirst, ri::kLineCount, rig.line));
  else
    lines.push_back(std::string("Line: ") + kNoneSelected);
  // Baits and lures share one range that starts at item 0.
  std::string bait = "Bait/Lure: " + PartName(items, 0, kBaitLureCount, rig.bait);
  // A lure colour is named only for slots 1 to kLureColourSlots - 1, and slot 0 never adds a word.
  if (IsLureItem(rig.bait) && rig.lureColour > 0 && rig.lureColour < kLureColourSlots)
    bait += std::string(" ") +
            LureColourName(tackle.baitLure[static_cast<size_t>(rig.bait)].colours[rig.lureColour]);
  lines.push_back(bait);
  lines.push_back("Hook: " + PartName(items, ri::kHookFirst, ri::kHookCount, rig.hook));
  lines.push_back("Weight: " + PartName(items, ri::kWeightFirst, ri::kWeightCount, rig.weight));
  if (rig.floatItem >= 0 && rig.floatItem < ri::kFloatCount)
    lines.push_back("Float: " + PartName(items, ri::kFloatFirst, ri::kFloatCount, rig.floatItem) + " at " +
                    Format("%d", rig.floatDepth) + " inches");
  else
    lines.push_back(std::string("Float: ") + kNoneSelected);
  // A tippet is stored in `leader` offset by kTippetLeaderBase, so subtracting the base gives its
  // index in the tippet range.
  if (HasTippet(rig))
    lines.push_back("Leader: " + Format("%d", rig.tippetFeet) + " ft " +
                    PartName(items, ri::kTippetFirst, ri::kTippetCount, rig.leader - ri::kTippetLeaderBase));
  else
    lines.push_back("Leader: " + PartName(items, ri::kLeaderFirst, ri::kLeaderCount, rig.leader));
  return lines;
}

std::string TimeLeftText(float timeLeft) { return Format("%3d", static_cast<int>(timeLeft)); }

std::string TimeOfDayText(float timeOfDay) {
  // The minutes come from the fractional hour: 13.75 gives 825 % 60 = 45, so "13:45"; 9.5 gives "
  // 9:30", since "%2d" pads the hour.
  return Format("%2d%c%02d", static_cast<int>(timeOfDay), ':', static_cast<int>(timeOfDay * 60.0f) % 60);
}

}  // namespace b3

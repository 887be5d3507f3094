/*
 * Runs the rig editor as a loop over the category list. Each chosen category is either refused
 * with a message or leads to an item list, and the chosen item is put on the active rig. Putting
 * an item on first returns the old part to the inventory through ReturnTackle, then takes the new
 * one from the owned count. Line and tippet take a length in feet instead of one unit. The editor
 * holds references to the context's active rig and the character's inventory, so every change
 * lands on them directly.
 */
#include "game/screens/rig_editor.h"

#include <algorithm>

#include "game/data/item_list.h"
#include "game/fishing/rig_rules.h"
#include "game/platform/dialog.h"
#include "game/screens/item_list_dialog.h"

namespace b3 {

namespace {

// These are control ids in the length dialog and the lure-colour dialog.
constexpr int kLengthEdit = 1109;
constexpr int kColourList = 1106;
// The float depth and tippet length, in feet, that the length dialog first shows and that Cancel
// keeps.
constexpr float kFloatDepthFeet = 3.0f;
constexpr float kTippetFeet = 4.0f;

// Lure categories are numbered after bait up to flies, so this depends on the category order.
bool IsLureCategory(int category) { return category > kCategoryBait && category <= kCategoryFlies; }

// What the rig editor does after the category list: the command goes on (back to the
// category list) or ends.
enum class Next { kCategories, kEnd };

// Holds references into the context for one run of the command, so the context must outlive it.
class RigEditor {
 public:
  explicit RigEditor(FishingContext& context)
      : c_(context), rig_(context.ActiveRig()), inventory_(context.character.inventory) {}

  void Run() {
    for (;;) {
      // Closing the list ends the command. An entry that maps to no category shows the list again.
      const auto entry = RunCategoryList(c_.shell.host(), CategoryListMode::kRigEditor, -1);
      if (!entry) return;
      const int category = CategoryOfListEntry(CategoryListMode::kRigEditor, *entry);
      if (category < 0) continue;
      // A refusal shows its message and ends the whole command, not only this category.
      if (Refused(category)) return;
      if (ChooseItem(category) == Next::kEnd) return;
    }
  }

 private:
  bool Refused(int category) {
    const char* refusal = nullptr;
    // The checks run in this order: bait in a tournament without natural bait, then line without a
    // reel, then a hook on a rig with a lure.
    if (category == kCategoryBait && c_.tournament.isTournament && c_.tournament.allowNaturalBait == 0)
      refusal = "Bait not allowed in this tournament!";
    else if (category == kCategoryLine && rig_.reel < 0)
      refusal = "Select a reel before choosing line!";
    else if (category == kCategoryHooks && IsLureItem(rig_.bait))
      refusal = "You don't need a hook because your rig has a lure!";
    if (!refusal) return false;
    c_.shell.Message(refusal);
    return true;
  }

  Next ChooseItem(int category) {
    const ItemRange range = CategoryRange(category);
    const auto content =
        FillItemList(c_.catalogue, ItemListMode::kRigEditor, category, nullptr, &c_.character);
    const auto line = RunItemList(c_.shell.host(), content, 0);
    if (!line || *line < 0 || *line > range.count) return Next::kCategories;
    const int index = *line - 1;  // -1: "None Selected"
    const int item = index < 0 ? -1 : range.first + index;
    // Removing a part needs nothing owned, but choosing an item needs at least one.
    if (item >= 0 && Owned(item) <= 0) {
      c_.shell.Message("You don't have any of that item!");
      return Next::kCategories;
    }
    return PutOn(category, index, item);
  }

  // Returns a reference so callers can decrement or subtract the owned count in place.
  int32_t& Owned(int item) { return inventory_[static_cast<size_t>(item)]; }

  bool Confirm(const char* question) {
    return c_.shell.Message(question, MsgButtons::kOkCancel) == MsgAnswer::kOk;
  }

  Next PutOn(int category, int index, int item) {
    // Bait and every lure category share one path because both fill the rig's bait slot.
    if (category == kCategoryBait || IsLureCategory(category)) return PutOnBait(item);
    switch (category) {
      case kCategoryRods:
        ReturnTackle(rig_, RigPart::kRod, inventory_);
        rig_.rod = static_cast<int8_t>(index);
        break;
      case kCategoryReels:
        // The line comes off with the reel.
        ReturnTackle(rig_, RigPart::kReel, inventory_);
        ReturnTackle(rig_, RigPart::kLine, inventory_);
        rig_.reel = static_cast<int8_t>(index);
        break;
      case kCategoryLine:
        ReturnTackle(rig_, RigPart::kLine, inventory_);
        rig_.line = index;
        if (index >= 0) SpoolLine(item);
        // Returning here skips the one-unit decrement at the end, because SpoolLine already took
        // the feet.
        return Next::kCategories;
      case kCategoryFloats:
        ReturnTackle(rig_, RigPart::kFloat, inventory_);
        rig_.floatItem = static_cast<int8_t>(index);
        if (index >= 0) {
          const float feet = AskLength(c_.shell.host(), kFloatDepthFeet);
          // Feet become inches, clamped to a byte. For example, 2.5 feet gives 30 and 4.2 gives
          // 50, since 50.4 is truncated.
          rig_.floatDepth = static_cast<uint8_t>(std::clamp(static_cast<int>(feet * 12.0f), 0, 255));
        }
        break;
      case kCategoryWeights:
        // A disposable weight already on the rig is lost when it is replaced. Cancel ends the
        // command and leaves it on.
        if (IsDisposableWeight(rig_.weight) &&
            !Confirm("Warning: your current weight would be lost!  Proceed?"))
          return Next::kEnd;
        ReturnTackle(rig_, RigPart::kWeight, inventory_);
        rig_.weight = static_cast<int8_t>(index);
        // A disposable weight counts as lost as soon as it is put on.
        if (IsDisposableWeight(index)) ++c_.session.itemsLost;
        break;
      case kCategoryHooks:
        ReturnTackle(rig_, RigPart::kHook, inventory_);
        rig_.hook = static_cast<int8_t>(index);
        break;
      case kCategoryLeaders:
      case kCategoryTippets:
        // Leaders and tippets share the leader slot, so either one replaces a tippet, but only
        // after this warning.
        if (HasTippet(rig_) && !Confirm("Warning: your current tippet would be lost!  Proceed?"))
          return Next::kEnd;
        ReturnTackle(rig_, RigPart::kLeader, inventory_);
        // Here "None Selected" only clears the slot.
        if (index < 0) return Next::kCategories;
        if (category == kCategoryLeaders) {
          rig_.leader = static_cast<int8_t>(index);
        } else {
          // TieTippet takes the feet from the inventory itself, so the one-unit decrement is
          // skipped.
          TieTippet(index, item);
          return Next::kCategories;
        }
        break;
      default: return Next::kCategories;
    }
    // Every other part takes one unit. A removal, with item -1, takes nothing.
    if (item >= 0) --Owned(item);
    return Next::kCategories;
  }

  Next PutOnBait(int item) {
    // Only a bait on the rig brings a warning. A lure goes back through ReturnTackle without a
    // question.
    if (IsBaitItem(rig_.bait) && !Confirm("Warning: your current bait would be lost!  Proceed?"))
      return Next::kEnd;
    ReturnTackle(rig_, RigPart::kBait, inventory_);
    // Unlike the other categories, "None Selected" here removes the bait or lure and ends the
    // command.
    if (item < 0) return Next::kEnd;
    rig_.bait = item;
    --Owned(item);
    if (IsBaitItem(item)) {
      if (c_.hooks.specialBait) c_.hooks.specialBait(item);
      // A bait counts as lost as soon as it is put on.
      ++c_.session.baitLost;
      return Next::kCategories;
    }
    // A lure carries its own hooks.
    ReturnTackle(rig_, RigPart::kHook, inventory_);
    rig_.lureColour = 0;
    // Colours are offered only for the units left after this one, at most 8. For example, owning
    // three leaves two, so two colours are offered. Owning two leaves one, so no list appears and
    // the colour stays 0.
    const int n = std::min(Owned(item), 8);
    if (n > 1) {
      if (auto colour =
              AskLureColour(c_.shell.host(), c_.catalogue.tackle.baitLure[static_cast<size_t>(item)], n))
        rig_.lureColour = static_cast<uint8_t>(*colour);
    }
    return Next::kCategories;
  }

  void SpoolLine(int item) {
    const auto& tackle = c_.catalogue.tackle;
    // rig_.line was set before this call. Masking with 31 keeps both indices within 0-31.
    rig_.spoolCapacity = SpoolCapacity(tackle.reels[static_cast<size_t>(rig_.reel & 31)],
                                       tackle.lines[static_cast<size_t>(rig_.line & 31)]);
    // Only what is owned goes onto the reel. For example, 125 feet fit but 60 are owned, so 60 go
    // on and 0 stay in the inventory.
    const int32_t feet = static_cast<int32_t>(std::min(rig_.spoolCapacity, static_cast<float>(Owned(item))));
    rig_.lineOnReel = feet;
    Owned(item) -= feet;
  }

  void TieTippet(int index, int item) {
    // Tippets are stored in the leader slot, offset by kTippetLeaderBase to keep them apart from
    // plain leaders.
    rig_.leader = static_cast<int8_t>(rig_items::kTippetLeaderBase + index);
    const float feet = AskLength(c_.shell.host(), kTippetFeet);
    // The length rounds up to whole feet, capped at what is owned. For example, 2.5 gives 3, 4
    // gives 4 and 4.2 gives 5.
    const int32_t length = std::min(static_cast<int32_t>(feet + 0.99f), Owned(item));
    rig_.tippetFeet = length;
    Owned(item) -= length;
    // The tippet's feet count as line lost.
    c_.session.lineLost += length;
  }

  FishingContext& c_;
  Rig& rig_;
  Inventory& inventory_;
};

}  // namespace

float AskLength(Host& host, float initial) {
  DialogModel d(208, "Select Length");
  d.AddNumberEdit(kLengthEdit, "", initial, 0.1, 16.0);
  d.AddOkCancel();
  // Cancel returns the initial value, so callers cannot tell Cancel apart from accepting it.
  if (host.RunDialog(d) != DialogResult::kOk) return initial;
  return static_cast<float>(d.Number(kLengthEdit));
}

std::optional<int> AskLureColour(Host& host, const BaitLureKind& lure, int n) {
  std::vector<std::string> names;
  // The kLureColourSlots bound keeps the list within the colour table even when n is larger.
  for (int k = 0; k < n && k < kLureColourSlots; ++k)
    names.emplace_back(LureColourName(lure.colours[static_cast<size_t>(k)]));
  DialogModel d(162, "Select Lure Color");
  d.AddList(kColourList, names, false);
  d.AddOkCancel();
  if (host.RunDialog(d) != DialogResult::kOk) return std::nullopt;
  const int selected = d.Selection(kColourList);
  // Having no line selected is treated like Cancel.
  if (selected < 0) return std::nullopt;
  return selected;
}

float SpoolCapacity(const ReelSpec& reel, const LineSpec& line) {
  // A test of zero would divide by zero below.
  if (line.testPounds == 0) return 0.0f;
  // Capacity times ten over the test in pounds, in integer arithmetic. For example, capacity 100
  // on 8-lb line gives 1000 / 8 = 125 feet.
  const uint32_t feet = static_cast<uint32_t>(reel.capacity) * 10u / line.testPounds;
  return static_cast<float>(feet);
}

void ChooseModifyRig(FishingContext& context) { RigEditor(context).Run(); }

}  // namespace b3

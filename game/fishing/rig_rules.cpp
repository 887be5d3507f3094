/*
 * Applies the rig rules that need no dialog: choosing the active rig from a key, taking parts off
 * a rig into the inventory, the checks before a cast, and the re-rig template saved each cast and
 * replayed from the inventory. A rig slot holds -1 when empty, or an index within its category
 * that the rig_items constants offset into an inventory item number. ReturnTackle is where tackle
 * goes back to the inventory, and AutoReRig calls it before putting a template part on, so the
 * part it replaces is returned first.
 */
#include "game/fishing/rig_rules.h"

#include "game/platform/keys.h"

namespace b3 {

namespace {

// A reference into the inventory's count for an item; the item must lie within the inventory.
int32_t& Count(Inventory& inventory, int item) { return inventory[static_cast<size_t>(item)]; }

// Adds the count through AddCount; one piece by default, the line's feet for a line.
void GiveBack(Inventory& inventory, int item, int32_t count = 1) {
  Count(inventory, item) = AddCount(Count(inventory, item), count);
}

// True only for 0 <= index < count, so -1 and out-of-category slots fail; templated so the int8_t
// slots compare without casts.
template <typename Index>
bool Within(Index index, int count) {
  return index >= 0 && index < count;
}

}  // namespace

// Maps '1'-'4' and keypad 1-4 to rigs 0-3, e.g. '3' gives rig 2; any other key leaves activeRig as
// it was.
bool SelectActiveRig(SessionRecord& session, int key) {
  int k = -1;
  if (key >= '1' && key <= '4') k = key - '1';
  if (key >= key::kNumpad0 + 1 && key <= key::kNumpad0 + 4) k = key - key::kNumpad0 - 1;
  if (k < 0) return false;
  session.activeRig = k;
  return true;
}

// Each block returns a part only when its slot is within its category, then clears the slot to -1
// either way, so an out-of-range part is dropped and not given back.
void ReturnTackle(Rig& rig, RigPart part, Inventory& inventory) {
  using namespace rig_items;
  const bool all = part == RigPart::kAll;
  if (all || part == RigPart::kBait) {
    // Only lures go back; a bait is cleared without return.
    if (IsLureItem(rig.bait)) GiveBack(inventory, rig.bait);
    rig.bait = -1;
  }
  if (all || part == RigPart::kRod) {
    if (Within(rig.rod, kRodCount)) GiveBack(inventory, kRodFirst + rig.rod);
    rig.rod = -1;
  }
  if (all || part == RigPart::kReel) {
    if (Within(rig.reel, kReelCount)) GiveBack(inventory, kReelFirst + rig.reel);
    rig.reel = -1;
  }
  if (all || part == RigPart::kLine) {
    // The line goes back as its remaining feet, not one piece, and the tippet length and reel
    // count are reset with it.
    if (Within(rig.line, kLineCount) && rig.lineOnReel > 0)
      GiveBack(inventory, kLineFirst + rig.line, rig.lineOnReel);
    rig.line = -1;
    rig.tippetFeet = 0;
    rig.lineOnReel = 0;
  }
  if (all || part == RigPart::kFloat) {
    if (Within(rig.floatItem, kFloatCount)) GiveBack(inventory, kFloatFirst + rig.floatItem);
    rig.floatItem = -1;
  }
  if (all || part == RigPart::kWeight) {
    // Disposable weights are used up on the line and are not returned.
    if (Within(rig.weight, kWeightCount) && !IsDisposableWeight(rig.weight))
      GiveBack(inventory, kWeightFirst + rig.weight);
    rig.weight = -1;
  }
  if (all || part == RigPart::kHook) {
    if (Within(rig.hook, kHookCount)) GiveBack(inventory, kHookFirst + rig.hook);
    rig.hook = -1;
  }
  if (all || part == RigPart::kLeader) {
    if (Within(rig.leader, kLeaderCount)) GiveBack(inventory, kLeaderFirst + rig.leader);
    rig.leader = -1;
  }
}

// The bait and hook problems share one line, because only a bait needs a hook and a lure needs
// none; rod, reel and line follow, each as its own line starting with a newline, so an empty rig
// gives four lines.
std::string RigMissingText(const Rig& rig) {
  std::string text;
  if (rig.bait < 0)
    text = "\nPut on a bait or lure!";
  else if (IsBaitItem(rig.bait) && rig.hook < 0)
    text = "\nSelect a hook for your bait!";
  if (rig.rod < 0) text += "\nSelect a rod!";
  if (rig.reel < 0) text += "\nSelect a reel!";
  if (rig.line < 0) text += "\nSelect line!";
  return text;
}

bool RigComplete(GameShell& shell, const Rig& rig, bool silent) {
  const std::string missing = RigMissingText(rig);
  if (missing.empty()) return true;
  if (!silent) shell.Message(missing);
  return false;
}

// The parts are checked in the listed order and the first one the catalogue lacks is reported; a
// part counts as known only when its index lies within its category and the item at first + index
// has a name.
std::string RigTackleProblem(const Rig& rig, const ItemTable& items) {
  using namespace rig_items;
  struct Part {
    const char* what;
    int index;
    int first;
    int count;
  };
  // A leader at or above kTippetLeaderBase is a tippet: the leader entry is then skipped and the
  // tippet index is the leader minus the base, e.g. a leader 2 above the base gives tippet 2.
  const int tippet = HasTippet(rig) ? rig.leader - kTippetLeaderBase : -1;
  const Part parts[] = {
      {"bait or lure", rig.bait, 0, kBaitLureCount},
      {"rod", rig.rod, kRodFirst, kRodCount},
      {"reel", rig.reel, kReelFirst, kReelCount},
      {"line", rig.line, kLineFirst, kLineCount},
      {"float", rig.floatItem, kFloatFirst, kFloatCount},
      {"weight", rig.weight, kWeightFirst, kWeightCount},
      {"hook", rig.hook, kHookFirst, kHookCount},
      {"leader", HasTippet(rig) ? -1 : rig.leader, kLeaderFirst, kLeaderCount},
      {"tippet", tippet, kTippetFirst, kTippetCount},
  };
  for (const Part& p : parts) {
    // An empty slot is fine, but any other negative index fails the check below and is reported.
    if (p.index == -1) continue;
    const bool known =
        p.index >= 0 && p.index < p.count && !items[static_cast<size_t>(p.first + p.index)].name.empty();
    if (!known)
      return std::string("The ") + p.what + " of this rig is no longer there!\nChoose / Modify Rig first.";
  }
  // Every foot of it lost to snags and breaks: the reel is empty.
  if (rig.line >= 0 && rig.lineOnReel <= 0)
    return "There is no line left on the reel!\nChoose / Modify Rig first.";
  return "";
}

void SaveTemplate(SessionRecord& session, int k) {
  // k & 3 keeps the rig index within 0-3, e.g. 5 selects rig 1.
  const Rig& rig = session.rigs[static_cast<size_t>(k & 3)];
  Rig& t = session.reRig[static_cast<size_t>(k & 3)];
  t.bait = rig.bait;
  t.floatItem = rig.floatItem;
  t.hook = rig.hook;
  t.weight = rig.weight;
}

// Each of the four parts is restored only when the template slot is valid, differs from the rig,
// and at least one is owned; one is then taken from the inventory, so a rig that already matches
// takes nothing.
void AutoReRig(SessionRecord& session, int k, Inventory& inventory,
               const std::function<void(int)>& specialBait) {
  using namespace rig_items;
  Rig& rig = session.rigs[static_cast<size_t>(k & 3)];
  const Rig& t = session.reRig[static_cast<size_t>(k & 3)];
  // What was on the rig in its place is taken off first, so that nothing vanishes.
  if (rig.bait != t.bait && t.bait >= 0 && t.bait < kBaitLureCount && Count(inventory, t.bait) > 0) {
    ReturnTackle(rig, RigPart::kBait, inventory);
    rig.bait = t.bait;
    // Putting on a bait counts it as lost and runs the special-bait callback, when one is given.
    if (IsBaitItem(t.bait)) {
      ++session.baitLost;
      if (specialBait) specialBait(t.bait);
    }
    --Count(inventory, t.bait);
  }
  if (Within(t.floatItem, kFloatCount) && rig.floatItem != t.floatItem &&
      Count(inventory, kFloatFirst + t.floatItem) > 0) {
    ReturnTackle(rig, RigPart::kFloat, inventory);
    rig.floatItem = t.floatItem;
    --Count(inventory, kFloatFirst + t.floatItem);
  }
  if (Within(t.hook, kHookCount) && rig.hook != t.hook && Count(inventory, kHookFirst + t.hook) > 0) {
    ReturnTackle(rig, RigPart::kHook, inventory);
    rig.hook = t.hook;
    --Count(inventory, kHookFirst + t.hook);
  }
  if (Within(t.weight, kWeightCount) && rig.weight != t.weight &&
      Count(inventory, kWeightFirst + t.weight) > 0) {
    ReturnTackle(rig, RigPart::kWeight, inventory);
    rig.weight = t.weight;
    --Count(inventory, kWeightFirst + t.weight);
    // A disposable weight is used up once pinched on, so it is counted as a lost item here.
    if (IsDisposableWeight(t.weight)) ++session.itemsLost;
  }
}

}  // namespace b3

#pragma once

// The rules of a rig that need no dialog: choosing the active rig, taking tackle off,
// the check every cast must pass, and the re-rig template.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "game/core/game_shell.h"
#include "game/data/character.h"
#include "game/data/items.h"
#include "game/data/rig.h"
#include "game/data/session_record.h"

namespace b3 {

using Inventory = std::array<int32_t, CharacterRecord::kItems>;

// What ReturnTackle takes off a rig; kAll takes everything, in the order listed.
enum class RigPart : int {
  kAll = 0,
  kBait = 1,
  kRod = 9,
  kReel = 10,
  kLine = 11,
  kFloat = 14,
  kWeight = 15,
  kHook = 16,
  kLeader = 26,
};

inline bool IsBaitItem(int item) { return item >= 0 && item < kFirstLureItem; }
inline bool IsLureItem(int item) { return item >= kFirstLureItem && item < kBaitLureCount; }
// Split shot and sinkers that are pinched onto the line and never come off again.
inline bool IsDisposableWeight(int weight) { return weight == 0 || weight == 1 || weight == 14; }
inline bool HasTippet(const Rig& rig) { return rig.leader >= rig_items::kTippetLeaderBase; }

// Keys '1'-'4' (and the keypad's 1-4) at the hole choose the active rig; true when the key
// was one of them.
bool SelectActiveRig(SessionRecord& session, int key);

// Takes one part (or all of them) off a rig, giving back to the inventory what can be
// used again: lures, rods, reels, the line's feet, floats, hooks, leaders and the weights
// that are not used up. Baits and tippets are lost.
void ReturnTackle(Rig& rig, RigPart part, Inventory& inventory);

// The lines that say what a rig lacks before it can be cast; empty when it is complete.
std::string RigMissingText(const Rig& rig);

// True when the rig can be cast; otherwise, unless silent, says what is missing.
bool RigComplete(GameShell& shell, const Rig& rig, bool silent);

// The tackle of a rig that the catalogue does not have (a part out of its category or an
// item without a name), or a reel whose line is all gone: the sentence that says so, empty
// when all is there.
std::string RigTackleProblem(const Rig& rig, const ItemTable& items);

// Every cast remembers its bait or lure, float, hook and weight for the re-rig.
void SaveTemplate(SessionRecord& session, int k);

// Puts back on rig k what its template holds, from the inventory; line, leader, rod and
// reel are never restored. `specialBait` runs when a bait goes on.
void AutoReRig(SessionRecord& session, int k, Inventory& inventory,
               const std::function<void(int)>& specialBait);

}  // namespace b3

#pragma once

// Fishing costs tackle: snags, a line bitten through or broken, the rod pulled in or
// broken, the bait falling off, and away from the water the incidents of hazards and the
// places where things get lost. Every loss lowers the inventory or the rig and counts in
// the session's loss counters.

#include <functional>
#include <string>

#include "game/base/random.h"
#include "game/core/game_shell.h"
#include "game/data/character.h"
#include "game/data/items.h"
#include "game/data/session_record.h"
#include "game/fishing/fishing_context.h"
#include "game/fishing/rig_rules.h"

namespace b3 {

// The breaking strain of a rig in pounds: its line's class test, or the tippet's when that
// is weaker.
int LineStrength(const TackleTables& tackle, const Rig& rig);

// The snag chance factor k of the hole: frand < snagChance x retrieve factor x k snags.
bool SnagCheck(FishingContext& context, float chance);

// A snag: true when the line broke and the cast ended, false when the rig came free.
bool Snag(FishingContext& context, Rig& rig);

// Teeth against the line when the hook is set: true when the line was bitten through and
// the cast ended.
bool TeethCheck(FishingContext& context, Rig& rig);

// The line broke: either bait and hook go, or part of the line with the whole rig.
void RigLoss(FishingContext& context, Rig& rig);

// The terminal tackle goes: lure or bait, weight, hook, float and leader.
void TackleLoss(SessionRecord& session, Rig& rig);

// A fish pulls the unattended rod into the water (the biting fish goes with it).
void RodPulledIn(FishingContext& context, Rig& rig);

// The rod breaks; the fight goes on, and at the end of the cast the rod is gone.
void RodBreaks(FishingContext& context);

// The bait or lure of a rig may fall off.
void BaitFallOff(FishingContext& context, Rig& rig);

// What the losses away from the hole need: the map's moves call these with the terrain
// kind of the tile or cell entered.
struct LossContext {
  GameShell& shell;
  Random& random;
  const ItemTable& items;
  CharacterRecord& character;
  SessionRecord& session;
  // Plays a sound of the session's table; empty: the standard file "st<number>.b3".
  std::function<void(int number)> playSound;
  // The action text of the map, set to "Egad!" when things may get lost; may be null.
  std::string* actionText = nullptr;
};

// A random owned item that the angler loses with chance factor / price; -1 for none.
int PickLostItem(Random& random, const Inventory& inventory, const ItemTable& items, float factor);

// Takes the picked item from the inventory (a line loses up to 100 feet) and counts it;
// the item's name and a line break.
std::string LoseItem(LossContext& context, int item);

// Mud, a slippery bank and the like: things may fall out of the angler's pockets.
void ItemLossCheck(LossContext& context, int kind);

// A hazard: 1 when an incident happened (time and items lost), else 0.
int Incident(LossContext& context, int kind);

}  // namespace b3

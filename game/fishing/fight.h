#pragma once

// The fight between a hooked fish and the angler's line, drag, rod and arm: one step of
// the hooked fish and of the fight per tick, the reel turned against the fish, and the
// fish breaking the line or getting off.

#include "game/fishing/fishing_context.h"

namespace b3 {

// The drag that holds the line: the setting (or freespool, antireverse, a stuck drag)
// grows as the spool empties, up to 100, and locks at 100 with all the line out.
float EffectiveDrag(const Rig& rig);

// One tick of fish i, hooked on one of the player's rigs: it tires, rests, leaps, runs.
void HookedFishStep(FishingContext& context, int i);

// One tick of the fight on the active rig. Returns the tick's result: kLineBroke when the
// line broke (the cast has ended), else kGoesOn.
AfterCastResult FightStep(FishingContext& context);

// Enter with a fish on: line comes in while the fish swims slower than the pressure; a
// tired fish reeled all the way in is landed. True when the cast ended.
bool ReelHookedFish(FishingContext& context);

}  // namespace b3

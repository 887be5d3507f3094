#pragma once

// A fish that has swum to the lure may take it: how hard it bites, whether the angler
// feels it and how it is signalled (the float, the rod, a tone), how long it lasts,
// whether the bait is stolen or swallowed; the hook set with Space and the start of the
// fight; the baits that cost time or make a remark when they go on the hook.

#include <cstdint>

#include "game/fishing/fishing_context.h"

namespace b3 {

// The tone frequency of a bite of this strength, 37-4700 Hz.
float BiteToneFrequency(float strength);

// Fish i, approaching, is close to the lure: it may bite.
void TryBite(FishingContext& context, int i);

// A bite nobody answered ends when its time is up; a fish biting on a rod that was set
// down may pull it in. Returns the tick's result: 67 when the rod went, else 0.
AfterCastResult ExpireBite(FishingContext& context);

// Space with no fish on: the angler strikes.
void SetHook(FishingContext& context);

// True when the strike at the biting fish hooks it (a swallowing bite may become hooked
// for good, or turn into an ordinary one).
bool HookSetSucceeds(FishingContext& context, uint32_t now);

// The fish is on.
void StartFight(FishingContext& context);

// A bait goes on a hook.
void SpecialBait(FishingContext& context, int item);

// The bite signal stops: the speaker and any looping bite sound.
void StopBiteSound(FishingContext& context);

}  // namespace b3

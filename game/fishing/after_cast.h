#pragma once

// The line in the water: the after-cast tick (the clock, the fish, the lure's sink), the
// turn of the reel handle and the keys of the after-cast mode. The bite, the hook set and
// the fight plug into the tick through the hooks of the context.

#include "game/fishing/fishing_context.h"
#include "game/platform/keys.h"

namespace b3 {

// What the side view must redraw after a tick or a key.
struct AfterCastChanges {
  bool clock = false;    // the whole minutes of time left changed
  bool all = false;      // a fish left and another came: the whole view
  bool drag = false;     // the drag values
  bool lineOut = false;  // the line-out value
};

AfterCastResult AfterCastTick(FishingContext& context, AfterCastChanges& changes);

// How fast the lure sinks (feet per tick; negative: it rises) and where it ends.
void SinkStep(FishingContext& context);

// The retrieve factor of a rig: its bait's or lure's, 1 without either.
float RetrieveFactor(const TackleTables& tackle, const Rig& rig);

// Enter: one turn of the reel handle. True when the cast ended.
bool ReelTurn(FishingContext& context, AfterCastChanges& changes);

// A drag change by `delta` percent (20-100).
void ChangeDrag(FishingContext& context, int delta, AfterCastChanges& changes);

// A key in the after-cast mode; runs the tick that follows most keys.
void AfterCastKey(FishingContext& context, const KeyEvent& key, AfterCastChanges& changes);

}  // namespace b3

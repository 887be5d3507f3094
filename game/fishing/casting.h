#pragma once

// Aiming and making a cast, setting up the view along the cast line, the end of a cast and
// leaving the hole.

#include <array>

#include "game/base/game_modes.h"
#include "game/core/timers.h"
#include "game/fishing/fishing_context.h"
#include "game/fishing/hole_visit.h"

namespace b3 {

// The window timer of the after-cast tick.
constexpr int kAfterCastTimer = HostTimerId(TimerId::kAfterCastTick);

// "&Cast / Recast": checks the rig and starts aiming at the angler's cell.
void StartCast(FishingContext& context);

// A cast at screen point (x, y) of the hole picture.
void Cast(FishingContext& context, int x, int y);

// The direction of a cast by the larger part of the vector to the point (a tie is
// horizontal).
int CastDirectionOf(int dx, int dy);

// Half the unit vector along the cast line, in hole units per foot.
void CastLine(float anglerX, float anglerY, float lureX, float lureY, float& dirX, float& dirY);

// The bottom under the cast line in inches, one value per foot from the angler.
std::array<int32_t, HoleVisit::kProfileFeet> BottomProfile(const Hole& hole, float anglerX, float anglerY,
                                                           float dirX, float dirY);

void StartAfterCast(FishingContext& context);

// Every end of a cast: reeled in, Esc, snag or line loss, landing, time out.
void EndCast(FishingContext& context);

// "E&xit Hole": the fish are let go and the angler is back on the map.
void ExitHole(FishingContext& context);

// The player's time is up at the hole: his session ends.
void EndSessionAtHole(FishingContext& context);

}  // namespace b3

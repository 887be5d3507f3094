#pragma once

// A tired fish reeled in is landed: measured, weighed, scored and announced, counted in
// the session and the career, kept as bait or let go of, and removed from the hole.

#include <string>

#include "game/fishing/fishing_context.h"

namespace b3 {

// "1 minute, 1 second" style texts of a fight of `minutes`.
std::string FightTimeText(float minutes);
// "2 pounds, 8 ounces".
std::string WeightText(double pounds);

// The points a catch of base species g scores under the tournament settings.
int CatchPoints(const TournamentSettings& tournament, const BaseSpecies& species, int g, double length,
                double weight);

// Fish i (hooked on the active rig) is landed. The caller ends the cast.
void LandFish(FishingContext& context, int i);

}  // namespace b3

#pragma once

#include "game/data/catalogue.h"
#include "game/data/world.h"

namespace b3 {

// What a world is worth in dollars, from its terrain, fish, store and hours (the species
// and item catalogues must be loaded). A world with exactly one hole is worth 10001.
float WorldValue(const World& world, const Catalogue& catalogue);

// Catches at the world count for the records contests: its value is at most 10000 and at
// most its price.
bool IsEligible(const World& world, const Catalogue& catalogue);

}  // namespace b3

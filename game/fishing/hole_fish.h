#pragma once

// The fish of a hole: how many and which come when the angler arrives, how big they may
// grow in this water, where they swim, how they notice the lure and when they leave.

#include <array>

#include "game/fishing/fishing_context.h"
#include "game/fishing/hole_visit.h"

namespace b3 {

// The base species of a world species slot (an empty species for a slot or number out of
// range).
const BaseSpecies& SpeciesOfSlot(const Catalogue& catalogue, const World& world, int slot);

// How full the hole is for its size, 0-1: big fish in little water leave no room for more.
float HoleCrowding(const Catalogue& catalogue, const World& world, const Hole& hole);

// For each base species: 0 when the hole suits it, 1 or more when it does not (its fish
// then stay small).
std::array<float, 64> HabitatPenalties(const Catalogue& catalogue, const World& world, const Hole& hole);

// The angler arrives at hole `hole` where `n` fish live: the visit starts with them.
void StockHole(FishingContext& context, int hole, int n);

// Draws fish i anew: species, length, weight, place and picture size.
void CreateFish(FishingContext& context, int i);

// Picks the cell a fish of this species starts in (c = column + 10 * row) by depth and
// terrain; -1 when no cell can be chosen for the number r drawn (0 to the total).
int PlacementCell(const Catalogue& catalogue, const World& world, const Hole& hole,
                  const BaseSpecies& species, float frand);

// The cell a fish goes to when the placement finds none: the deepest water, or the
// centre of a hole without water.
int FallbackCell(const Hole& hole);

// The size class of a fish's picture by its length.
float PictureScaleFor(const BaseSpecies& species, double length);

// Moves fish i towards (x, y, depth) when the new cell is water it likes well enough.
void MoveFish(FishingContext& context, int i, float x, float y, float depth);

// A cast: fish i may take an interest in the active rig's bait or lure.
bool NoticeLure(FishingContext& context, int i);

// One tick of a fish that is not hooked. True when the whole side view must be redrawn
// (a fish left and a newcomer took its place).
bool MoveFreeFish(FishingContext& context, int i);

// Fish i leaves the hole for good (landed, lost, or gone with the rod): the last fish
// takes its slot and the hole's counter drops by one.
void RemoveFish(FishingContext& context, int i);

// The angler leaves: the fish are let go, the hole keeps its count in the character.
void ReleaseHole(HoleVisit& visit);

}  // namespace b3

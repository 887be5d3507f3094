#pragma once

// The game's read-only catalogue: the species and their reactions ("d0.b3", "d1.b3"), the
// items and tackle ("d3.b3", "d4.b3") and the standard terrain set ("d2.b3"). The game
// window loads it once at start-up and hands it, read-only, to every screen and rule.

#include <filesystem>
#include <memory>

#include "game/data/items.h"
#include "game/data/species.h"
#include "game/data/tackle.h"
#include "game/data/terrain_set.h"

namespace b3 {

struct Catalogue {
  BaseSpeciesTable species = NewBaseSpeciesTable();
  std::unique_ptr<SpeciesTables> reactions = NewSpeciesTables();  // large: on the heap
  ItemTable items = NewItemTable();
  TackleTables tackle = NewTackleTables();
  TerrainSet standardTerrain;

  const BaseSpecies& Species(int s) const { return BaseSpeciesAt(species, s); }
  const BaitReaction& ReactionToBait(int bait, int s) const { return BaitReactionOf(*reactions, bait, s); }
  const ItemReaction& ReactionToItem(int item, int s) const { return ItemReactionOf(*reactions, item, s); }
  const ItemEntry& Item(int item) const { return ItemAt(items, item); }
  const BaitLureKind& BaitLure(int code) const { return BaitLureOf(tackle, code); }
  const RodSpec& Rod(int rod) const { return RodAt(tackle, rod); }
  const ReelSpec& Reel(int reel) const { return ReelAt(tackle, reel); }
  const MotorSpec& Motor(int motor) const { return MotorAt(tackle, motor); }
  const LineSpec& Line(int line) const { return LineAt(tackle, line); }
  const HookSpec& Hook(int hook) const { return HookAt(tackle, hook); }
  const WeightSpec& Weight(int weight) const { return WeightAt(tackle, weight); }
  const FloatSpec& Float(int floatIndex) const { return FloatAt(tackle, floatIndex); }
};

}  // namespace b3

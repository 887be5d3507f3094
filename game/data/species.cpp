#include "game/data/species.h"

namespace b3 {

namespace {

const BaseSpecies kNoSpecies{};
const BaitReaction kNoBaitReaction{};
const ItemReaction kNoItemReaction{};

bool SpeciesInRange(int species) { return species >= 0 && species < kBaseSpeciesCount; }

}  // namespace

BaseSpeciesTable& MutableBaseSpecies() {
  static BaseSpeciesTable table = NewBaseSpeciesTable();
  return table;
}

SpeciesTables& MutableSpeciesTables() {
  static const std::unique_ptr<SpeciesTables> tables = NewSpeciesTables();
  return *tables;
}

const BaseSpecies& BaseSpeciesAt(int species) {
  return SpeciesInRange(species) ? MutableBaseSpecies()[species] : kNoSpecies;
}

const BaitReaction& BaitReactionOf(int bait, int species) {
  if (!SpeciesInRange(species) || bait < 0 || bait >= kBaitCount) return kNoBaitReaction;
  return MutableSpeciesTables().bait[species][bait];
}

const ItemReaction& ItemReactionOf(int item, int species) {
  if (!SpeciesInRange(species) || item < 0 || item >= kBaitLureCount) return kNoItemReaction;
  return MutableSpeciesTables().item[species][item];
}

BaseSpeciesTable NewBaseSpeciesTable() { return BaseSpeciesTable{}; }

std::unique_ptr<SpeciesTables> NewSpeciesTables() { return std::make_unique<SpeciesTables>(); }

}  // namespace b3

/*
 * Bounds-checked look-ups into the species tables. Each accessor returns the table entry when the
 * species and the bait or item index are in range. Otherwise it returns a reference to a
 * file-local record built with `{}`, so a caller gets a usable reference for any int. The New
 * functions return value-initialised tables.
 */
#include "game/data/species.h"

namespace b3 {

namespace {

const BaseSpecies kNoSpecies{};
const BaitReaction kNoBaitReaction{};
const ItemReaction kNoItemReaction{};

// Valid species are 0-63: -1 and 64 both miss.
bool SpeciesInRange(int species) { return species >= 0 && species < kBaseSpeciesCount; }

}  // namespace

const BaseSpecies& BaseSpeciesAt(const BaseSpeciesTable& table, int species) {
  return SpeciesInRange(species) ? table[species] : kNoSpecies;
}

const BaitReaction& BaitReactionOf(const SpeciesTables& tables, int bait, int species) {
  if (!SpeciesInRange(species) || bait < 0 || bait >= kBaitCount) return kNoBaitReaction;
  return tables.bait[species][bait];
}

const ItemReaction& ItemReactionOf(const SpeciesTables& tables, int item, int species) {
  if (!SpeciesInRange(species) || item < 0 || item >= kBaitLureCount) return kNoItemReaction;
  return tables.item[species][item];
}

BaseSpeciesTable NewBaseSpeciesTable() { return BaseSpeciesTable{}; }

std::unique_ptr<SpeciesTables> NewSpeciesTables() { return std::make_unique<SpeciesTables>(); }

}  // namespace b3

#pragma once

// The species content (content/species/*.tbl) read into the game's base species table.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/species.h"

namespace b3::datac {

struct SpeciesSource {
  BaseSpeciesTable species = NewBaseSpeciesTable();
  // The tags of each species for the reaction rules; "fish" or "nonfish" is always there.
  std::array<std::vector<std::string>, kBaseSpeciesCount> tags;
};

// Reads species.tbl, behaviour.tbl, activity.tbl, terrain.tbl and terrain_kinds.tbl from
// `contentDir`/species. Throws ContentError naming the file and line of any fault.
SpeciesSource ReadSpeciesSource(const std::filesystem::path& contentDir);

}  // namespace b3::datac

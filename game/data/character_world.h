#pragma once

#include <filesystem>
#include <memory>

#include "game/data/catalogue.h"
#include "game/data/character.h"
#include "game/data/world.h"
#include "game/data/world_file.h"

namespace b3 {

// The world of a character being loaded: the world itself (none when even the default
// world failed), whether it counts for the records, and the default world's error.
struct CharacterWorld {
  std::unique_ptr<World> world;
  bool recordsEligible = false;
  WorldError defaultWorldError = kWorldOk;
};

// Loads the world of `character` from the data folder, falling back to the default world
// "w0.b3" (the character then moves there).
CharacterWorld LoadCharacterWorld(const std::filesystem::path& dataDir, CharacterRecord& character,
                                  const Catalogue& catalogue);

}  // namespace b3

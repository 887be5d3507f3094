#include "game/data/character_world.h"

#include "game/data/world_list.h"
#include "game/data/world_value.h"

namespace b3 {

CharacterWorld LoadCharacterWorld(const std::filesystem::path& dataDir, CharacterRecord& character,
                                  const Catalogue& catalogue) {
  CharacterWorld result;
  // 1. A new world replaces the current one.
  result.world = std::make_unique<World>();
  // 2. The character's world, which must carry the identity the character remembers.
  WorldError error = LoadWorld(dataDir / character.worldFile, *result.world);
  if (error == kWorldOk && result.world->identity != character.worldIdentity) error = kWorldWrongIdentity;
  // 3. Success.
  if (error == kWorldOk) {
    result.recordsEligible = IsEligible(*result.world, catalogue);
    return result;
  }
  // 4. Any error: the default world, into a fresh world object.
  result.world = std::make_unique<World>();
  const WorldError defaultError = LoadWorld(dataDir / kDefaultWorldFile, *result.world);
  if (defaultError == kWorldOk && result.world->identity == ExpectedWorldIdentity(0)) {
    character.worldFile = kDefaultWorldFile;
    character.worldIdentity = result.world->identity;
    result.recordsEligible = true;
    return result;
  }
  // 5. No world at all (a default world of another identity reports its load's result, 0).
  result.world.reset();
  result.defaultWorldError = defaultError;
  return result;
}

}  // namespace b3

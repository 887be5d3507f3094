#include "game/data/character_world.h"

#include "game/base/format.h"
#include "game/data/game_state.h"
#include "game/data/world_file.h"
#include "game/data/world_list.h"
#include "game/data/world_value.h"

namespace b3 {

namespace {

// A world's identity differs from the one the character or the slot expects.
constexpr int kWrongIdentity = 66;

}  // namespace

int LoadCharacterWorld(GameShell& shell, int player) {
  CharacterRecord& character = *PlayerSlots()[static_cast<size_t>(player)];
  // 1. A new world replaces the current one.
  auto& current = CurrentWorld();
  current = std::make_unique<World>();
  // 2. The character's world, which must carry the identity the character remembers.
  int error = LoadWorld(shell.DataFile(character.worldFile), *current);
  if (error == kWorldOk && current->identity != character.worldIdentity) error = kWrongIdentity;
  // 3. Success.
  if (error == kWorldOk) {
    shell.SetRecordsEligible(IsEligible(*current) ? 1 : 0);
    return 0;
  }
  // 4. Any error: the default world, into a fresh world object.
  current = std::make_unique<World>();
  const int defaultError = LoadWorld(shell.DataFile(kDefaultWorldFile), *current);
  if (defaultError == kWorldOk && current->identity == ExpectedWorldIdentity(0)) {
    character.worldFile = kDefaultWorldFile;
    character.worldIdentity = current->identity;
    shell.SetRecordsEligible(1);
    return 0;
  }
  // 5. No world at all.
  shell.Message("Error loading default world!", MsgButtons::kOk, MsgIcon::kStop);
  shell.Message(Format("Error Number %d", defaultError));
  current.reset();
  return 1;
}

}  // namespace b3

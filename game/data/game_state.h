#pragma once

#include <memory>

#include "game/data/character.h"
#include "game/data/world.h"

namespace b3 {

// The current world (none before a game starts) and the four player slots. Both live for
// the run; a world is replaced by a new game or world travel, a slot is filled when its
// character is loaded and emptied when the game returns to the main menu.
std::unique_ptr<World>& CurrentWorld();
CharacterSlots& PlayerSlots();

}  // namespace b3

#pragma once

#include "game/data/game_shell.h"

namespace b3 {

// Loads the world of the player's character as the current world, falling back to the
// default world "w0.b3"; sets the records eligibility. 0 success, 1 failure (the messages
// have been shown and there is no current world).
int LoadCharacterWorld(GameShell& shell, int player);

}  // namespace b3

#pragma once

#include "game/data/game_shell.h"

namespace b3 {

// Lets the player pick a character file for slot 0-3 ("Select Character 1" ...) and loads
// it into the slot's record (which must exist). 0 success, 1 cancelled, or the load error
// (its message has been shown).
int ChooseAndLoadCharacter(GameShell& shell, int slot);

// Create New Character (dialog 130): a new record saved to a file the player names.
void CreateNewCharacter(GameShell& shell);

}  // namespace b3

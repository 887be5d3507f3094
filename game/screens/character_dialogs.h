#pragma once

#include "game/core/game_shell.h"
#include "game/data/character.h"

namespace b3 {

// Lets the player pick a character file for slot 0-3 ("Select Character 1" ...) and loads
// it into `record`. False when the player cancelled or the load failed (its message has been
// shown).
bool ChooseAndLoadCharacter(GameShell& shell, CharacterRecord& record, int slot);

// Create New Character (dialog 130): a new record saved to a file the player names.
void CreateNewCharacter(GameShell& shell);

}  // namespace b3

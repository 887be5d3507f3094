#pragma once

#include "game/core/screen_handler.h"

// The "Relaxing" game: starting it with a character at its world, the pre-fish and career
// statistics screens, and the way back to the main menu.
namespace b3 {

void StartRelaxingGame(ScreenContext& context);     // Go Fishin' -> "Relaxing"
void QuitToMainMenu(ScreenContext& context);        // 32783
void ShowCareerStatistics(ScreenContext& context);  // 32782

// Loads the world of player `player`'s character as the current world (falling back to the
// default world) and sets the records eligibility. False when there is no world at all:
// "Error loading default world!" and the error number have been shown.
bool EnterCharacterWorld(ScreenContext& context, int player);

// The pre-fish screen (300) and the career statistics screen (550).
void RegisterRelaxingScreens(ScreenTable& screens);

}  // namespace b3

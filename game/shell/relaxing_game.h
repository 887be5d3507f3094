#pragma once

#include "game/data/game_shell.h"
#include "game/platform/surface.h"

// The "Relaxing" game: starting it with a character at its world, the pre-fish and career
// statistics screens, and the way back to the main menu.
namespace b3 {

void StartRelaxingGame(GameShell& shell);                       // Go Fishin' -> "Relaxing"
void QuitToMainMenu(GameShell& shell);                          // 32783
void ShowCareerStatistics(GameShell& shell);                    // 32782
void DrawPrefishScreen(GameShell& shell, Surface& surface);     // mode 300
void DrawStatisticsScreen(GameShell& shell, Surface& surface);  // mode 550

}  // namespace b3

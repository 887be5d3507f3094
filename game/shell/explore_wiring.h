#pragma once

#include "game/data/game_shell.h"
#include "game/explore/session.h"
#include "game/platform/keys.h"
#include "game/platform/surface.h"

// The outside world plugged into the game window: the session of the run, the hooks the
// other parts of the game fill, and the screens, keys, timer and commands of the map.
namespace b3 {

ExploreSession& GameSession();
ExploreHooks& GameExploreHooks();

void StartRelaxingSessionCommand(GameShell& shell);  // 32780 "Fish at World!"
void MoveToAnotherWorldCommand(GameShell& shell);    // 32784
void ExitHoleCommand(GameShell& shell);              // 32785: back to the map
void PaintOutsideWorldScreen(GameShell& shell, Surface& surface);
void PaintRapidsScreen(GameShell& shell, Surface& surface);
void KeyOnMapScreen(GameShell& shell, const KeyEvent& key);
void KeyInRapidsScreen(GameShell& shell, const KeyEvent& key);
void MapTimerTick(GameShell& shell, int timerId);

}  // namespace b3

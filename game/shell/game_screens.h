#pragma once

#include "game/core/command_table.h"
#include "game/core/screen_handler.h"

namespace b3 {

// The one place where the game's screens and menu commands are plugged into the window:
// every screen with its mode range, every command (32771-32792) with what it does.
void RegisterGameScreens(ScreenTable& screens, CommandTable& commands);

}  // namespace b3

#pragma once

#include "game/data/game_shell.h"
#include "game/platform/keys.h"
#include "game/platform/surface.h"

namespace b3 {

// The game window's events by game mode (see the table in mode_dispatch.cpp).
void PaintByMode(GameShell& shell, Surface& surface);
void KeyByMode(GameShell& shell, const KeyEvent& key);
void LeftClickByMode(GameShell& shell, int x, int y);
void RightClickByMode(GameShell& shell, int x, int y);
void MouseMoveByMode(GameShell& shell, int x, int y);
void TimerByMode(GameShell& shell, int timerId);
void ResizeByMode(GameShell& shell);

// The popup menu of a mode, if it has one: modes 200, 300 and 2000-2032.
bool PopupOfMode(int mode, PopupKind* kind);

}  // namespace b3

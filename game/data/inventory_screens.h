#pragma once

#include "game/data/game_shell.h"
#include "game/platform/surface.h"

// "Inventory": what the current player owns, one item category at a time.
namespace b3 {

// Commands 32779 (pre-fish) and 32787 (at a hole): the category list over the inventory
// screen of the chosen category (mode 500 + category) until "Close", which returns to
// the mode the command started from.
void ShowInventory(GameShell& shell);

// Mode 500 + category: the player, the money, the category and a line per owned item
// (16 to a column, columns 320 pixels apart), in red.
void DrawInventoryScreen(GameShell& shell, Surface& surface, int category);

// Where the n-th owned item's line of the inventory screen stands.
Point InventoryLinePosition(int n);

}  // namespace b3

#pragma once

#include "game/core/screen_handler.h"

// "Inventory": what the current player owns, one item category at a time.
namespace b3 {

// Commands 32779 (pre-fish) and 32787 (at a hole): the category list over the inventory
// screen of the chosen category (mode 500 + category) until "Close", which returns to
// the mode the command started from.
void ShowInventory(ScreenContext& context);

// Where the n-th owned item's line of the inventory screen stands.
Point InventoryLinePosition(int n);

// Mode 500 + category: the player, the money, the category and a line per owned item
// (16 to a column, columns 320 pixels apart), in red.
class InventoryScreen : public ScreenHandler {
 public:
  void Paint(ScreenContext& context, Surface& surface) override;
};

void RegisterInventoryScreen(ScreenTable& screens);

}  // namespace b3

/*
 * Shows the current player's inventory one category at a time. ShowInventory keeps the category
 * dialog open in a loop. Each time the player picks a category, it sets that category's inventory
 * mode and repaints, so InventoryScreen::Paint draws the category behind the dialog. Paint reads
 * the category back from the mode and places one line per owned item with InventoryLinePosition.
 * Closing the dialog restores the mode the command started from.
 */
#include "game/screens/inventory_screen.h"

#include "game/base/format.h"
#include "game/data/item_list.h"
#include "game/data/items.h"
#include "game/platform/text.h"
#include "game/screens/item_list_dialog.h"

namespace b3 {

namespace {

constexpr Rgb kInventoryRed = MakeRgb(255, 0, 0);
constexpr int kLinesPerColumn = 16;
constexpr int kColumnWidth = 320;
constexpr int kFirstLineY = 70;
constexpr int kLineHeight = 15;

}  // namespace

Point InventoryLinePosition(int n) {
  return {kColumnWidth * (n / kLinesPerColumn), kFirstLineY + kLineHeight * (n % kLinesPerColumn)};
}

void ShowInventory(ScreenContext& context) {
  GameShell& shell = context.shell;
  const GameMode previous = shell.GameMode();
  int category = 0;
  for (;;) {
    const auto chosen = RunCategoryList(shell.host(), CategoryListMode::kInventory, category);
    // Only "Close" (no result) ends the loop.
    if (!chosen) break;
    // An entry that maps to no category opens the list again, with the mode and the preselected
    // line unchanged.
    if (CategoryOfListEntry(CategoryListMode::kInventory, *chosen) < 0) continue;
    category = *chosen;
    shell.SetGameMode(mode::InventoryMode(category));
    shell.Repaint();
  }
  shell.SetGameMode(previous);
  shell.Repaint();
}

void InventoryScreen::Paint(ScreenContext& context, Surface& surface) {
  // The inventory shown is the current player's (player 0 outside tournaments).
  const CharacterRecord* player = context.play.Player(context.shell.CurrentPlayer());
  if (!player) return;
  const int category = mode::InventoryCategory(context.Mode());
  const Font font = Font::Default();
  DrawText(surface, 40, 10, "Inventory for: " + player->name, font, kInventoryRed);
  DrawText(surface, 40, 30, "Money: $" + Format("%10.2f", player->money), font, kInventoryRed);
  DrawText(surface, 40, 50, std::string("Item Category: ") + CategoryName(category), font, kInventoryRed);
  const ItemRange range = CategoryRange(category);
  int n = 0;
  for (int item = range.first; item < range.first + range.count; ++item) {
    const int32_t count = player->inventory[static_cast<size_t>(item)];
    // Items with a count of zero take no line, and `n` counts only drawn lines, so the lines leave
    // no gaps.
    if (count == 0) continue;
    const Point at = InventoryLinePosition(n++);
    // The name is padded to 32 characters on the left, and the count is right-aligned in 5.
    DrawText(surface, at.x, at.y, Format("%-32s%5d", context.catalogue.Item(item).name.c_str(), count), font,
             kInventoryRed);
  }
  // With no owned items, the notice takes the first line's place.
  if (n == 0) DrawText(surface, 40, kFirstLineY, "You have no items in this category!", font, kInventoryRed);
}

void RegisterInventoryScreen(ScreenTable& screens) {
  screens.Add(mode::kInventoryModes, std::make_shared<InventoryScreen>());
}

}  // namespace b3

/*
 * Shows the current player's inventory one category at a time. ShowInventory keeps reopening the
 * category list; each valid choice sets game mode 500 + category and repaints, so drawing goes
 * through the shell. Closing the list restores the earlier mode. DrawInventoryScreen draws the
 * header and the items the player holds in the category, in columns of 16 lines.
 */
#include "game/data/inventory_screens.h"

#include "game/base/format.h"
#include "game/data/game_state.h"
#include "game/data/item_list.h"
#include "game/data/items.h"
#include "game/platform/text.h"

namespace b3 {

namespace {

constexpr int kInventoryModeBase = 500;
constexpr Rgb kInventoryRed = MakeRgb(255, 0, 0);
constexpr int kLinesPerColumn = 16;
constexpr int kColumnWidth = 320;
constexpr int kFirstLineY = 70;
constexpr int kLineHeight = 15;

// The inventory shown is the current player's (player 0 outside tournaments).
const CharacterRecord* Player(GameShell& shell) {
  // A player number outside the slots, or an empty slot, gives nullptr, and nothing is drawn.
  const int p = shell.CurrentPlayer();
  if (p < 0 || p >= static_cast<int>(PlayerSlots().size())) return nullptr;
  return PlayerSlots()[static_cast<size_t>(p)].get();
}

}  // namespace

Point InventoryLinePosition(int n) {
  // Line n = 17 falls in column 1 at x = 320, row 1 at y = 70 + 15 = 85.
  return {kColumnWidth * (n / kLinesPerColumn), kFirstLineY + kLineHeight * (n % kLinesPerColumn)};
}

void ShowInventory(GameShell& shell) {
  const int previous = shell.GameMode();
  int category = 0;
  for (;;) {
    const auto chosen = RunCategoryList(shell.host(), CategoryListMode::kInventory, category);
    if (!chosen) break;
    // An entry that maps to no category leaves the mode unchanged and reopens the list at the last
    // valid category.
    if (CategoryOfListEntry(CategoryListMode::kInventory, *chosen) < 0) continue;
    category = *chosen;
    shell.SetGameMode(kInventoryModeBase + category);
    shell.Repaint();
  }
  // Reached only when the list returns nothing.
  shell.SetGameMode(previous);
  shell.Repaint();
}

void DrawInventoryScreen(GameShell& shell, Surface& surface, int category) {
  const CharacterRecord* player = Player(shell);
  if (!player) return;
  const Font font = Font::Default();
  DrawText(surface, 40, 10, "Inventory for: " + player->name, font, kInventoryRed);
  DrawText(surface, 40, 30, "Money: $" + Format("%10.2f", player->money), font, kInventoryRed);
  DrawText(surface, 40, 50, std::string("Item Category: ") + CategoryName(category), font, kInventoryRed);
  const ItemRange range = CategoryRange(category);
  int n = 0;
  for (int item = range.first; item < range.first + range.count; ++item) {
    const int32_t count = player->inventory[static_cast<size_t>(item)];
    // Only zero is skipped, so a negative count is still listed. n counts only the lines drawn.
    if (count == 0) continue;
    const Point at = InventoryLinePosition(n++);
    // The name is padded to 32 characters, with the count right-aligned in 5.
    DrawText(surface, at.x, at.y, Format("%-32s%5d", ItemAt(item).name.c_str(), count), font, kInventoryRed);
  }
  // When nothing was drawn, the message takes the first line's place.
  if (n == 0) DrawText(surface, 40, kFirstLineY, "You have no items in this category!", font, kInventoryRed);
}

}  // namespace b3

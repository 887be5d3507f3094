#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/character.h"
#include "game/data/world.h"
#include "game/platform/host.h"

// The two small dialogs through which the player picks tackle: the category list
// ("Select Item Category", dialog 132) and the item list ("Select Item", dialog 136),
// used by the store, the inventory and the rig editor.
namespace b3 {

// What the category list offers: the store and the inventory list categories 0-18; the
// rig editor lists 0-11, "Leaders", "Tippets", then 14-16.
enum class CategoryListMode { kStore = 1, kInventory = 2, kRigEditor = 3 };

std::vector<std::string> CategoryListEntries(CategoryListMode mode);
// The category number of a line of the list (-1 for no line).
int CategoryOfListEntry(CategoryListMode mode, int index);

// Dialog 132 with `preselected` selected (-1: none). Nothing when the player pressed
// "Close"; otherwise the selected line, -1 when none is.
std::optional<int> RunCategoryList(Host& host, CategoryListMode mode, int preselected);

// Whose items the item list shows: the world's store stock, or the player's inventory.
enum class ItemListMode { kStore = 1, kRigEditor = 2 };

struct ItemListContent {
  std::string header;
  std::vector<std::string> lines;
};

// The header and lines of the item list for one category (FillItemList). An item that
// the store does not stock (store mode) or the player does not own (rig-editor mode) is
// listed as "Not Available". The rig editor's list starts with "None Selected".
ItemListContent FillItemList(ItemListMode mode, int category, const World* world,
                             const CharacterRecord* player);

// The line of a listed item: name and price, then the rod's length and line range, the
// reel's type and capacities, or the motor's horsepower.
std::string ItemListLine(int category, int item);

// Dialog 136 with `preselected` selected (-1: none). Nothing on Cancel; otherwise the
// selected line, -1 when none is.
std::optional<int> RunItemList(Host& host, const ItemListContent& content, int preselected,
                               const std::string& caption = "Select Item");

}  // namespace b3

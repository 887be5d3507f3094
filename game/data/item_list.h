#pragma once

#include <string>
#include <vector>

#include "game/data/catalogue.h"
#include "game/data/character.h"
#include "game/data/world.h"

// What the two small dialogs through which the player picks tackle list: the category list
// ("Select Item Category") and the item list ("Select Item"), used by the store, the
// inventory and the rig editor. The dialogs themselves are in game/screens/item_list_dialog.h.
namespace b3 {

// What the category list offers: the store and the inventory list categories 0-18; the
// rig editor lists 0-11, "Leaders", "Tippets", then 14-16.
enum class CategoryListMode { kStore = 1, kInventory = 2, kRigEditor = 3 };

std::vector<std::string> CategoryListEntries(CategoryListMode mode);
// The category number of a line of the list (-1 for no line).
int CategoryOfListEntry(CategoryListMode mode, int index);

// Whose items the item list shows: the world's store stock, or the player's inventory.
enum class ItemListMode { kStore = 1, kRigEditor = 2 };

struct ItemListContent {
  std::string header;
  std::vector<std::string> lines;
};

// The header and lines of the item list for one category (FillItemList). An item that
// the store does not stock (store mode) or the player does not own (rig-editor mode) is
// listed as "Not Available". The rig editor's list starts with "None Selected".
ItemListContent FillItemList(const Catalogue& catalogue, ItemListMode mode, int category, const World* world,
                             const CharacterRecord* player);

// The line of a listed item: name and price, then the rod's length and line range, the
// reel's type and capacities, or the motor's horsepower.
std::string ItemListLine(const Catalogue& catalogue, int category, int item);

}  // namespace b3

/*
 * The store's rules as plain functions over the world, catalogue and player records: stock check,
 * price, confirmation text and the inventory change. Line is counted in feet, so a purchase of
 * line adds 100 per unit bought.
 */
#include "game/data/store.h"

#include "game/base/format.h"
#include "game/data/items.h"

namespace b3 {

namespace {

// Converts units bought to feet: 3 units of line add 300.
constexpr int kLinesPerUnit = 100;  // feet of line per unit sold

bool IsLineItem(int item) { return CategoryRange(kCategoryLine).Contains(item); }

}  // namespace

bool StoreStocks(const World& world, int item) {
  // Rejects codes outside 0 to kItemCount - 1 before indexing the stock.
  return item >= 0 && item < kItemCount && world.storeStock[static_cast<size_t>(item)] != 0;
}

float PurchaseCost(const Catalogue& catalogue, int item, int quantity) {
  return static_cast<float>(quantity) * catalogue.Item(item).price;
}

int32_t PurchasedCount(int item, int quantity) {
  return IsLineItem(item) ? quantity * kLinesPerUnit : quantity;
}

std::string PurchaseQuestion(const Catalogue& catalogue, int category, int item, int quantity, float cost) {
  const std::string& name = catalogue.Item(item).name;
  // Appending "00 feet of" after the quantity turns 3 into "300 feet of". "%8.2f" pads the cost to
  // eight characters, e.g. "    4.50".
  return "Ah yes, " + name + "!\nClick OK to purchase " + std::to_string(quantity) +
         (category == kCategoryLine ? "00 feet of" : "") + " " + name + " for $" + Format("%8.2f", cost);
}

void Purchase(CharacterRecord& player, int item, int quantity, float cost) {
  int32_t& owned = player.inventory[static_cast<size_t>(item)];
  owned = AddCount(owned, PurchasedCount(item, quantity));
  player.money -= cost;
}

}  // namespace b3

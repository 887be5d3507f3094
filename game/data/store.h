#pragma once

#include <cstdint>
#include <string>

#include "game/data/catalogue.h"
#include "game/data/character.h"
#include "game/data/world.h"

// The rules of the world's store: it sells the items its stock marks, at the catalogue
// prices. The store's screen and dialogs are in game/screens/store_screen.h.
namespace b3 {

// The store has the item in stock.
bool StoreStocks(const World& world, int item);

// What `quantity` of the item costs, in dollars.
float PurchaseCost(const Catalogue& catalogue, int item, int quantity);

// The confirmation text of a purchase ("Ah yes, ...").
std::string PurchaseQuestion(const Catalogue& catalogue, int category, int item, int quantity, float cost);

// What a purchase adds to the inventory count: line is sold in 100-foot units.
int32_t PurchasedCount(int item, int quantity);

// The purchase itself: the items go into the inventory, the money out of the purse.
void Purchase(CharacterRecord& player, int item, int quantity, float cost);

}  // namespace b3

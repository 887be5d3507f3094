#pragma once

#include "game/data/character.h"
#include "game/data/game_shell.h"
#include "game/data/world.h"
#include "game/platform/surface.h"

// "Visit Local Store": the world's store sells the items its stock marks, at the
// catalogue prices, to the relaxing angler (player slot 0).
namespace b3 {

// Command 32781: the store welcome screen (mode 600) behind the category and item lists,
// the quantity, the purchase; "Close" returns to the mode the visit started from.
void VisitStore(GameShell& shell);

// Mode 600: the welcome, the player and the money, in yellow.
void DrawStoreScreen(GameShell& shell, Surface& surface);

// One purchase of `item` from the item list of `category`: the refusals, the quantity
// dialog and the confirmation. True when the item was bought.
bool BuyItem(GameShell& shell, CharacterRecord& player, const World& world, int category, int item);

// The confirmation text of a purchase ("Ah yes, ...").
std::string PurchaseQuestion(int category, int item, int quantity, float cost);

// What a purchase adds to the inventory count: line is sold in 100-foot units.
int32_t PurchasedCount(int item, int quantity);

}  // namespace b3

#pragma once

#include "game/core/screen_handler.h"

// "Visit Local Store": the world's store sells the items its stock marks, at the
// catalogue prices, to the relaxing angler (player slot 0).
namespace b3 {

// Command 32781: the store welcome screen (mode 600) behind the category and item lists,
// the quantity, the purchase; "Close" returns to the mode the visit started from.
void VisitStore(ScreenContext& context);

// One purchase of `item` from the item list of `category`: the refusals, the quantity
// dialog and the confirmation. True when the item was bought.
bool BuyItem(ScreenContext& context, CharacterRecord& player, const World& world, int category, int item);

// Mode 600: the welcome, the player and the money, in yellow.
class StoreScreen : public ScreenHandler {
 public:
  void Paint(ScreenContext& context, Surface& surface) override;
};

void RegisterStoreScreen(ScreenTable& screens);

}  // namespace b3

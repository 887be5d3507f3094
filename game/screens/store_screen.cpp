#include "game/screens/store_screen.h"

#include "game/base/format.h"
#include "game/data/store.h"
#include "game/platform/dialog.h"
#include "game/platform/text.h"
#include "game/screens/item_list_dialog.h"

namespace b3 {

namespace {

constexpr Rgb kStoreYellow = MakeRgb(255, 255, 0);
constexpr int kQuantityEdit = 1028;

// Dialog 137: how many, 0-255 (0 buys nothing).
int AskQuantity(Host& host) {
  DialogModel d(137, "Quantity");
  d.AddIntegerEdit(kQuantityEdit, "", 0, 0, 255);
  d.AddOk();
  if (host.RunDialog(d) != DialogResult::kOk) return 0;
  return d.Integer(kQuantityEdit);
}

// Steps 3-6 for one category: the item list until Cancel.
void ShopCategory(ScreenContext& context, CharacterRecord& player, const World& world, int category) {
  const ItemRange range = CategoryRange(category);
  for (;;) {
    const auto content = FillItemList(context.catalogue, ItemListMode::kStore, category, &world, nullptr);
    const auto line = RunItemList(context.host(), content, -1);
    if (!line) return;
    if (*line < 0 || *line >= range.count) continue;
    BuyItem(context, player, world, category, range.first + *line);
  }
}

}  // namespace

bool BuyItem(ScreenContext& context, CharacterRecord& player, const World& world, int category, int item) {
  GameShell& shell = context.shell;
  // 4. Only what the store stocks.
  if (!StoreStocks(world, item)) {
    shell.Message("Item not available at store!");
    return false;
  }
  // 5. How many, and whether the money is there (all of it may be spent).
  const int quantity = AskQuantity(shell.host());
  if (quantity == 0) return false;
  const float cost = PurchaseCost(context.catalogue, item, quantity);
  if (cost > player.money) {
    shell.Message("Can't afford that many of that item!");
    return false;
  }
  // 6. The purchase, once confirmed.
  if (shell.Message(PurchaseQuestion(context.catalogue, category, item, quantity, cost),
                    MsgButtons::kOkCancel) != MsgAnswer::kOk)
    return false;
  Purchase(player, item, quantity, cost);
  shell.Repaint();
  return true;
}

void VisitStore(ScreenContext& context) {
  GameShell& shell = context.shell;
  CharacterRecord* player = context.play.Player(0);
  const World* world = context.play.world.get();
  if (!player || !world) return;  // the store is part of a relaxing game
  // 1. The welcome screen.
  const GameMode previous = shell.GameMode();
  shell.SetGameMode(mode::kStore);
  shell.Repaint();
  // 2. Categories until "Close"; the last one chosen stays selected.
  int category = 0;
  for (;;) {
    const auto chosen = RunCategoryList(shell.host(), CategoryListMode::kStore, category);
    if (!chosen) break;
    if (CategoryOfListEntry(CategoryListMode::kStore, *chosen) < 0) continue;
    category = *chosen;
    ShopCategory(context, *player, *world, category);
  }
  // 7. Back where the visit started.
  shell.SetGameMode(previous);
  shell.Repaint();
}

void StoreScreen::Paint(ScreenContext& context, Surface& surface) {
  const CharacterRecord* player = context.play.Player(0);
  const World* world = context.play.world.get();
  const Font font = Font::Default();
  if (world) DrawText(surface, 40, 10, "Welcome to " + world->storeName, font, kStoreYellow);
  if (!player) return;
  DrawText(surface, 40, 30, "Player: " + player->name, font, kStoreYellow);
  DrawText(surface, 40, 50, "Money: $" + Format("%10.2f", player->money), font, kStoreYellow);
}

void RegisterStoreScreen(ScreenTable& screens) {
  screens.Add(mode::Only(mode::kStore), std::make_shared<StoreScreen>());
}

}  // namespace b3

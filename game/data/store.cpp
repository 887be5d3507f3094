#include "game/data/store.h"

#include "game/base/format.h"
#include "game/data/game_state.h"
#include "game/data/item_list.h"
#include "game/data/items.h"
#include "game/platform/dialog.h"
#include "game/platform/text.h"

namespace b3 {

namespace {

constexpr int kStoreMode = 600;
constexpr Rgb kStoreYellow = MakeRgb(255, 255, 0);
constexpr int kQuantityEdit = 1028;
constexpr int kLinesPerUnit = 100;  // feet of line per unit sold

// Dialog 137: how many, 0-255 (0 buys nothing).
int AskQuantity(Host& host) {
  DialogModel d(137, "Quantity");
  d.AddIntegerEdit(kQuantityEdit, "", 0, 0, 255);
  d.AddOk();
  if (host.RunDialog(d) != DialogResult::kOk) return 0;
  return d.Integer(kQuantityEdit);
}

bool IsLineItem(int item) { return CategoryRange(kCategoryLine).Contains(item); }

// Steps 3-6 for one category: the item list until Cancel.
void ShopCategory(GameShell& shell, CharacterRecord& player, const World& world, int category) {
  const ItemRange range = CategoryRange(category);
  for (;;) {
    const auto content = FillItemList(ItemListMode::kStore, category, &world, nullptr);
    const auto line = RunItemList(shell.host(), content, -1);
    if (!line) return;
    if (*line < 0 || *line >= range.count) continue;
    BuyItem(shell, player, world, category, range.first + *line);
  }
}

}  // namespace

int32_t PurchasedCount(int item, int quantity) {
  return IsLineItem(item) ? quantity * kLinesPerUnit : quantity;
}

std::string PurchaseQuestion(int category, int item, int quantity, float cost) {
  const std::string& name = ItemAt(item).name;
  return "Ah yes, " + name + "!\nClick OK to purchase " + std::to_string(quantity) +
         (category == kCategoryLine ? "00 feet of" : "") + " " + name + " for $" + Format("%8.2f", cost);
}

bool BuyItem(GameShell& shell, CharacterRecord& player, const World& world, int category, int item) {
  // 4. Only what the store stocks.
  if (world.storeStock[static_cast<size_t>(item)] == 0) {
    shell.Message("Item not available at store!");
    return false;
  }
  // 5. How many, and whether the money is there (all of it may be spent).
  const int quantity = AskQuantity(shell.host());
  if (quantity == 0) return false;
  const float cost = static_cast<float>(quantity) * ItemAt(item).price;
  if (cost > player.money) {
    shell.Message("Can't afford that many of that item!");
    return false;
  }
  // 6. The purchase, once confirmed.
  if (shell.Message(PurchaseQuestion(category, item, quantity, cost), MsgButtons::kOkCancel) !=
      MsgAnswer::kOk)
    return false;
  player.inventory[static_cast<size_t>(item)] += PurchasedCount(item, quantity);
  player.money -= cost;
  shell.Repaint();
  return true;
}

void VisitStore(GameShell& shell) {
  CharacterRecord* player = PlayerSlots()[0].get();
  const World* world = CurrentWorld().get();
  if (!player || !world) return;  // the store is part of a relaxing game
  // 1. The welcome screen.
  const int previous = shell.GameMode();
  shell.SetGameMode(kStoreMode);
  shell.Repaint();
  // 2. Categories until "Close"; the last one chosen stays selected.
  int category = 0;
  for (;;) {
    const auto chosen = RunCategoryList(shell.host(), CategoryListMode::kStore, category);
    if (!chosen) break;
    if (CategoryOfListEntry(CategoryListMode::kStore, *chosen) < 0) continue;
    category = *chosen;
    ShopCategory(shell, *player, *world, category);
  }
  // 7. Back where the visit started.
  shell.SetGameMode(previous);
  shell.Repaint();
}

void DrawStoreScreen(GameShell& shell, Surface& surface) {
  const CharacterRecord* player = PlayerSlots()[0].get();
  const World* world = CurrentWorld().get();
  const Font font = Font::Default();
  if (world) DrawText(surface, 40, 10, "Welcome to " + world->storeName, font, kStoreYellow);
  if (!player) return;
  DrawText(surface, 40, 30, "Player: " + player->name, font, kStoreYellow);
  DrawText(surface, 40, 50, "Money: $" + Format("%10.2f", player->money), font, kStoreYellow);
}

}  // namespace b3

/*
 * Checks the item-list text against a small catalogue: the header extras per category, the exact
 * fixed-width lines for a rod, reels, a motor and line, which items each mode shows, both category
 * lists with their index mapping, and the purchase counts and question for line.
 */
#include "game/data/item_list.h"

#include <gtest/gtest.h>

#include "game/data/items.h"
#include "game/data/store.h"
#include "game/data/tackle.h"

namespace b3 {
namespace {

constexpr const char* kHeader = "Item Name                      Price     ";

// A catalogue of a few items and tackle records of our own.
class ItemListTest : public ::testing::Test {
 protected:
  // Items are paired with records as the lines test expects: item 256 with rod 0, 289 with reel 1,
  // 290 with the untouched reel 2, and 353 with motor 1.
  ItemListTest() {
    catalogue.items[256] = {"Ugly Stick", 29.99f};
    RodSpec& rod = catalogue.tackle.rods[0];
    rod.lengthInches = 78;
    rod.minLineTest = 4;
    rod.maxLineTest = 10;
    catalogue.items[289] = {"Spin Master", 19.5f};
    ReelSpec& reel = catalogue.tackle.reels[1];
    reel.reelType = kSpinningReel;
    reel.capacity = 100;
    reel.minLineTest = 4;
    reel.maxLineTest = 8;
    catalogue.items[290] = {"Odd Reel", 1.0f};  // type 0 and line tests of 0
    catalogue.items[353] = {"Little Putt", 99.0f};
    catalogue.tackle.motors[1].horsepower = 5.9f;
    catalogue.items[322] = {"Premium Mono 6 lb", 1.59f};
    // The store stocks rod item 256 but not 257, and the player owns only 257, so the two modes
    // list different rods as available.
    world.storeStock[256] = 1;
    world.storeStock[289] = 1;
    world.storeStock[290] = 1;
    world.storeStock[353] = 1;
    player.inventory[257] = 1;
  }

  Catalogue catalogue;
  World world;
  CharacterRecord player;
};

TEST_F(ItemListTest, HeaderNamesTheColumnsOfRodsReelsAndMotors) {
  // 41 characters, the width the %-32s name, '$' and %8.2f price add up to.
  EXPECT_EQ(std::string(kHeader).size(), 41u);
  const struct {
    int category;
    std::string extra;
  } cases[] = {{kCategoryBait, ""},
               {kCategoryRods, " Ft-In Line Range"},
               {kCategoryReels, " Type    Line Capacity/Range"},
               {kCategoryLine, ""},
               {kCategoryMotors, "   HP"}};
  for (const auto& c : cases)
    EXPECT_EQ(FillItemList(catalogue, ItemListMode::kStore, c.category, &world, nullptr).header,
              kHeader + c.extra)
        << c.category;
}

TEST_F(ItemListTest, LinesShowNamePriceAndTheTackleDetails) {
  // 29.99 fills the %8.2f field as "   29.99", then one space and the rod detail.
  EXPECT_EQ(ItemListLine(catalogue, kCategoryRods, 256),
            "Ugly Stick                      $   29.99  6' 6\"  4-10");
  EXPECT_EQ(ItemListLine(catalogue, kCategoryReels, 289),
            "Spin Master                     $   19.50 Spinning  250/ 4  125/ 8");
  // A reel of no known type shows no type; line tests of 0 show 0 feet.
  EXPECT_EQ(ItemListLine(catalogue, kCategoryReels, 290),
            "Odd Reel                        $    1.00    0/ 0    0/ 0");
  // 5.9 horsepower prints as 5, right-aligned in 5 columns.
  EXPECT_EQ(ItemListLine(catalogue, kCategoryMotors, 353), "Little Putt                     $   99.00     5");
  // Line has no detail, yet the line still ends in the separating space.
  EXPECT_EQ(ItemListLine(catalogue, kCategoryLine, 322), "Premium Mono 6 lb               $    1.59 ");
}

TEST_F(ItemListTest, StoreListsWhatTheStoreStocksAndRigEditorWhatThePlayerOwns) {
  const auto store = FillItemList(catalogue, ItemListMode::kStore, kCategoryRods, &world, nullptr);
  // One line per rod item, each either its text or "Not Available".
  ASSERT_EQ(store.lines.size(), 32u);
  EXPECT_EQ(store.lines[0], ItemListLine(catalogue, kCategoryRods, 256));
  EXPECT_EQ(store.lines[1], "Not Available");

  const auto rig = FillItemList(catalogue, ItemListMode::kRigEditor, kCategoryRods, nullptr, &player);
  ASSERT_EQ(rig.lines.size(), 33u);
  EXPECT_EQ(rig.lines[0], "None Selected");
  EXPECT_EQ(rig.lines[1], "Not Available");
  EXPECT_EQ(rig.lines[2], ItemListLine(catalogue, kCategoryRods, 257));

  // Tippets are the last eight line items; leaders the first four special items.
  EXPECT_EQ(FillItemList(catalogue, ItemListMode::kStore, kCategoryTippets, &world, nullptr).lines.size(),
            8u);
  // "None Selected" plus the four leaders.
  EXPECT_EQ(
      FillItemList(catalogue, ItemListMode::kRigEditor, kCategoryLeaders, nullptr, &player).lines.size(), 5u);
}

TEST(CategoryList, StoreAndInventoryListZeroToEighteenTheRigEditorItsOwnSeventeen) {
  const auto store = CategoryListEntries(CategoryListMode::kStore);
  ASSERT_EQ(store.size(), 19u);
  EXPECT_EQ(store[0], "Bait");
  EXPECT_EQ(store[18], "Combos / Other");
  EXPECT_EQ(CategoryListEntries(CategoryListMode::kInventory), store);
  EXPECT_EQ(CategoryOfListEntry(CategoryListMode::kStore, 18), 18);
  EXPECT_EQ(CategoryOfListEntry(CategoryListMode::kStore, 19), -1);
  EXPECT_EQ(CategoryOfListEntry(CategoryListMode::kStore, -1), -1);

  const auto rig = CategoryListEntries(CategoryListMode::kRigEditor);
  ASSERT_EQ(rig.size(), 17u);
  EXPECT_EQ(rig[11], "Line");
  EXPECT_EQ(rig[12], "Leaders");
  EXPECT_EQ(rig[13], "Tippets");
  EXPECT_EQ(rig[16], "Misc - Hooks");
  const int expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 26, 27, 14, 15, 16};
  // Entries 12 and 13 map to 26 and 27, and entries 14-16 back to 14-16.
  for (int i = 0; i < 17; ++i) EXPECT_EQ(CategoryOfListEntry(CategoryListMode::kRigEditor, i), expected[i]);
  EXPECT_EQ(CategoryOfListEntry(CategoryListMode::kRigEditor, 17), -1);
}

TEST_F(ItemListTest, PurchasesOfLineAreHundredsOfFeet) {
  // Item 322 is line, so 3 bought is 300 feet; 319 and 352 lie just outside the line and tippet
  // items and stay plain counts.
  EXPECT_EQ(PurchasedCount(322, 3), 300);
  EXPECT_EQ(PurchasedCount(320, 1), 100);
  EXPECT_EQ(PurchasedCount(351, 2), 200);  // a tippet is line too
  EXPECT_EQ(PurchasedCount(319, 3), 3);
  EXPECT_EQ(PurchasedCount(352, 3), 3);
  // The question uses the counted amount and prints the price in the %8.2f field, "$    4.77".
  EXPECT_EQ(PurchaseQuestion(catalogue, kCategoryLine, 322, 3, 4.77f),
            "Ah yes, Premium Mono 6 lb!\nClick OK to purchase 300 feet of Premium Mono 6 lb for $    4.77");
  EXPECT_EQ(PurchaseQuestion(catalogue, kCategoryRods, 256, 12, 359.88f),
            "Ah yes, Ugly Stick!\nClick OK to purchase 12 Ugly Stick for $  359.88");
}

}  // namespace
}  // namespace b3

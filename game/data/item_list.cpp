/*
 * Builds the text of the category and item pick lists: category names in the order each mode
 * offers them, with a map back from list line to category number, and per-item lines of
 * fixed-width name and price followed by tackle details. FillItemList walks a category's item
 * range and writes an item's line only where the store stocks it or the player owns it, depending
 * on the mode.
 */
#include "game/data/item_list.h"

#include "game/base/format.h"
#include "game/data/items.h"
#include "game/data/tackle.h"

namespace b3 {

namespace {

// The rig editor's list: categories 0-11, the leaders and tippets, then 14-16.
constexpr int kRigEditorCategories[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 26, 27, 14, 15, 16};

// 41 characters; the rod, reel and motor extras continue it over their detail columns.
constexpr const char* kItemHeader = "Item Name                      Price     ";
constexpr const char* kNotAvailable = "Not Available";
constexpr const char* kNoneSelected = "None Selected";

std::string HeaderExtra(int category) {
  switch (category) {
    case kCategoryRods: return " Ft-In Line Range";
    case kCategoryReels: return " Type    Line Capacity/Range";
    case kCategoryMotors: return "   HP";
    default: return "";
  }
}

// Each name is padded to 9 characters so the capacity columns line up; an unknown type adds
// nothing, which moves that line's columns 9 to the left.
const char* ReelTypeText(uint8_t type) {
  switch (type) {
    case kSpincastReel: return "Spincast ";
    case kSpinningReel: return "Spinning ";
    case kBaitcastReel: return "Baitcast ";
    case kFlyReel: return "Fly reel ";
    default: return "";
  }
}

// Feet of line of `test` pounds that a reel of this capacity holds. A reel whose data
// gives a test of 0 shows 0 feet rather than dividing by zero.
int ReelFeet(int32_t capacity, uint8_t test) { return test == 0 ? 0 : capacity * 10 / test; }

std::string TackleDetail(const Catalogue& catalogue, int category, int item) {
  switch (category) {
    case kCategoryRods: {
      const RodSpec& rod = catalogue.Rod(item - kFirstRodItem);
      // 78 inches splits into 6 feet and 6 inches, and each one-digit number gets a leading space,
      // giving " 6' 6\"  4-10".
      return Format("%2d%c%2d%c%c%2d%c%2d", rod.lengthInches / 12, '\'', rod.lengthInches % 12, '"', ' ',
                    rod.minLineTest, '-', rod.maxLineTest);
    }
    case kCategoryReels: {
      const ReelSpec& reel = catalogue.Reel(item - kFirstReelItem);
      // Capacity 100 with tests 4 and 8 gives 100 × 10 / 4 = 250 and 125 feet, shown as "Spinning
      // 250/ 4  125/ 8".
      return ReelTypeText(reel.reelType) +
             Format("%4d%c%2d%c%4d%c%2d", ReelFeet(reel.capacity, reel.minLineTest), '/', reel.minLineTest,
                    ' ', ReelFeet(reel.capacity, reel.maxLineTest), '/', reel.maxLineTest);
    }
    case kCategoryMotors:
      // The cast cuts toward zero, so 5.9 horsepower shows as 5.
      return Format("%5d", static_cast<int>(catalogue.Motor(item - kFirstMotorItem).horsepower));
    default: return "";
  }
}

// A null world in store mode, or a null player in the other mode, shows nothing.
bool Shown(ItemListMode mode, int item, const World* world, const CharacterRecord* player) {
  const size_t i = static_cast<size_t>(item);
  if (mode == ItemListMode::kStore) return world && world->storeStock[i] != 0;
  return player && player->inventory[i] != 0;
}

}  // namespace

std::vector<std::string> CategoryListEntries(CategoryListMode mode) {
  std::vector<std::string> entries;
  if (mode == CategoryListMode::kRigEditor) {
    for (int category : kRigEditorCategories) entries.push_back(CategoryName(category));
  } else {
    for (int category = 0; category < kListedCategoryCount; ++category)
      entries.push_back(CategoryName(category));
  }
  return entries;
}

int CategoryOfListEntry(CategoryListMode mode, int index) {
  if (mode == CategoryListMode::kRigEditor) {
    constexpr int count = static_cast<int>(std::size(kRigEditorCategories));
    // An index outside the list gives -1 in both modes.
    return index >= 0 && index < count ? kRigEditorCategories[index] : -1;
  }
  return index >= 0 && index < kListedCategoryCount ? index : -1;
}

std::string ItemListLine(const Catalogue& catalogue, int category, int item) {
  const ItemEntry& entry = catalogue.Item(item);
  return Format("%-32s%c%8.2f", entry.name.c_str(), '$', entry.price) + " " +
         TackleDetail(catalogue, category, item);
}

ItemListContent FillItemList(const Catalogue& catalogue, ItemListMode mode, int category, const World* world,
                             const CharacterRecord* player) {
  ItemListContent content;
  content.header = kItemHeader + HeaderExtra(category);
  // With "None Selected" first, line k + 1 of the rig editor's list is the category's k-th item.
  if (mode == ItemListMode::kRigEditor) content.lines.push_back(kNoneSelected);
  const ItemRange range = CategoryRange(category);
  for (int item = range.first; item < range.first + range.count; ++item)
    content.lines.push_back(Shown(mode, item, world, player) ? ItemListLine(catalogue, category, item)
                                                             : kNotAvailable);
  return content;
}

}  // namespace b3

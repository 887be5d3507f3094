#include "game/data/item_list.h"

#include "game/base/format.h"
#include "game/data/items.h"
#include "game/data/tackle.h"
#include "game/platform/dialog.h"

namespace b3 {

namespace {

constexpr int kCategoryListControl = 1007;
constexpr int kItemListControl = 1333;
constexpr int kItemHeaderControl = 1334;

// The rig editor's list: categories 0-11, the leaders and tippets, then 14-16.
constexpr int kRigEditorCategories[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 26, 27, 14, 15, 16};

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

std::string TackleDetail(int category, int item) {
  switch (category) {
    case kCategoryRods: {
      const RodSpec& rod = RodAt(item - kFirstRodItem);
      return Format("%2d%c%2d%c%c%2d%c%2d", rod.lengthInches / 12, '\'', rod.lengthInches % 12, '"', ' ',
                    rod.minLineTest, '-', rod.maxLineTest);
    }
    case kCategoryReels: {
      const ReelSpec& reel = ReelAt(item - kFirstReelItem);
      return ReelTypeText(reel.reelType) +
             Format("%4d%c%2d%c%4d%c%2d", ReelFeet(reel.capacity, reel.minLineTest), '/', reel.minLineTest,
                    ' ', ReelFeet(reel.capacity, reel.maxLineTest), '/', reel.maxLineTest);
    }
    case kCategoryMotors: return Format("%5d", static_cast<int>(MotorAt(item - kFirstMotorItem).horsepower));
    default: return "";
  }
}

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
    return index >= 0 && index < count ? kRigEditorCategories[index] : -1;
  }
  return index >= 0 && index < kListedCategoryCount ? index : -1;
}

std::optional<int> RunCategoryList(Host& host, CategoryListMode mode, int preselected) {
  DialogModel d(132, "Select Item Category");
  d.AddList(kCategoryListControl, CategoryListEntries(mode), false);
  d.SetSelection(kCategoryListControl, preselected);
  d.AddButton(kIdOk, "OK");
  d.AddButton(kIdCancel, "Close");
  if (host.RunDialog(d) != DialogResult::kOk) return std::nullopt;
  return d.Selection(kCategoryListControl);
}

std::string ItemListLine(int category, int item) {
  const ItemEntry& entry = ItemAt(item);
  return Format("%-32s%c%8.2f", entry.name.c_str(), '$', entry.price) + " " + TackleDetail(category, item);
}

ItemListContent FillItemList(ItemListMode mode, int category, const World* world,
                             const CharacterRecord* player) {
  ItemListContent content;
  content.header = kItemHeader + HeaderExtra(category);
  if (mode == ItemListMode::kRigEditor) content.lines.push_back(kNoneSelected);
  const ItemRange range = CategoryRange(category);
  for (int item = range.first; item < range.first + range.count; ++item)
    content.lines.push_back(Shown(mode, item, world, player) ? ItemListLine(category, item) : kNotAvailable);
  return content;
}

std::optional<int> RunItemList(Host& host, const ItemListContent& content, int preselected,
                               const std::string& caption) {
  DialogModel d(136, caption);
  d.font = Font::CourierNew(8);
  d.AddTextEdit(kItemHeaderControl, "", content.header, 0).readOnly = true;
  d.AddList(kItemListControl, content.lines, false);
  d.SetSelection(kItemListControl, preselected);
  d.AddOkCancel();
  if (host.RunDialog(d) != DialogResult::kOk) return std::nullopt;
  return d.Selection(kItemListControl);
}

}  // namespace b3

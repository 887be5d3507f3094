#pragma once

// The item catalogue: 512 item numbers for everything a character can own, grouped in
// fixed categories (ranges of item numbers), with the names and prices of "d3.b3"
// (item_file.h). Items 0-31 are baits and 32-255 lures; their item number is also their
// bait or lure code. Items 200-229, 424-479 and 488-511 belong to no category.
//
// ItemAt never reads outside the table: an out-of-range number yields an empty entry.

#include <array>
#include <cstdint>
#include <string>

namespace b3 {

inline constexpr int kItemCount = 512;
inline constexpr int kBaitCount = 32;       // bait codes 0-31
inline constexpr int kBaitLureCount = 256;  // bait and lure codes 0-255
inline constexpr size_t kItemNameBytes = 32;

// Categories by number, as the store, the inventory and the rig editor use them.
inline constexpr int kCategoryCount = 32;        // entries of the category-name table
inline constexpr int kListedCategoryCount = 19;  // 0-18 are offered in the store and inventory
inline constexpr int kCategoryBait = 0;
inline constexpr int kCategoryFlies = 8;  // the last lure category
inline constexpr int kCategoryRods = 9;
inline constexpr int kCategoryReels = 10;
inline constexpr int kCategoryLine = 11;
inline constexpr int kCategoryMotors = 12;
inline constexpr int kCategoryVisualAids = 13;
inline constexpr int kCategoryFloats = 14;
inline constexpr int kCategoryWeights = 15;
inline constexpr int kCategoryHooks = 16;
inline constexpr int kCategorySpecial = 17;
inline constexpr int kCategoryCombos = 18;
inline constexpr int kCategoryLeaders = 26;
inline constexpr int kCategoryTippets = 27;

// First item numbers of the tackle tables, and the items with a fixed role.
inline constexpr int kFirstBaitItem = 0;
inline constexpr int kFirstLureItem = 32;
inline constexpr int kFirstRodItem = 256;
inline constexpr int kFirstReelItem = 288;
inline constexpr int kFirstLineItem = 320;
inline constexpr int kFirstTippetItem = 344;  // the last eight line items
inline constexpr int kFirstMotorItem = 352;
inline constexpr int kFirstVisualAidItem = 360;
inline constexpr int kFirstFloatItem = 368;
inline constexpr int kFirstWeightItem = 384;
inline constexpr int kFirstHookItem = 400;
inline constexpr int kFirstLeaderItem = 416;
inline constexpr int kClearViewItem = 360;  // lets the angler see deeper into the water
inline constexpr int kCoordinateFinderItem = 363;
inline constexpr int kDepthFinderItem = 364;
inline constexpr int kFishAlarmDepthFinderItem = 365;
inline constexpr int kBiteProofLeader = 3;  // leader index; item 419
inline constexpr int kLureColourCount = 32;

struct ItemEntry {
  std::string name;    // up to 32 Windows-1252 bytes
  float price = 0.0f;  // dollars per piece, or per 100 feet for line
};

using ItemTable = std::array<ItemEntry, kItemCount>;

// First item and count of a category: (0, 0) for the categories that hold no items
// (19-25, 28). 29 "Lures (all)", 30 "Misc (all)" and 31 "All Items" are offered in no
// list; they span the lures 32-255, the floats, weights and hooks 368-415, and 0-511.
struct ItemRange {
  int first = 0;
  int count = 0;
  bool Contains(int item) const { return item >= first && item < first + count; }
};
ItemRange CategoryRange(int category);

// "Bait", "Lures - Soft Plastics", ... "19" ... "All Items"; "" out of range.
const char* CategoryName(int category);

// The 32 lure colour names; the colour code is taken modulo 32 ("Default" for code 0).
const char* LureColourName(int colourCode);

// An entry of the table; an out-of-range number yields an empty entry.
const ItemEntry& ItemAt(const ItemTable& table, int item);
ItemTable NewItemTable();

}  // namespace b3

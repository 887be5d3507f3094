/*
 * Lookup tables behind the item catalogue: category names, category item ranges and lure colour
 * names, indexed by category number or colour code. CategoryRange and CategoryName check the
 * category's bounds and fall back to an empty range or an empty string. LureColourName wraps its
 * code instead. So every lookup returns an entry without reading past a table.
 */
#include "game/data/items.h"

namespace b3 {

namespace {

constexpr const char* kCategoryNames[kCategoryCount] = {
    "Bait",
    "Lures - Soft Plastics",
    "Lures - Crankbaits",
    "Lures - Buzz/Sink/Spin/Spoon",
    "Lures - Jigs",
    "Lures - Imitations",
    "Lures - Floating",
    "Lures - Misc",
    "Lures - Flies",
    "Rods",
    "Reels",
    "Line",
    "Motors",
    "Visual Aids",
    "Misc - Floats",
    "Misc - Weights",
    "Misc - Hooks",
    "Special Items",
    "Combos / Other",
    "19",
    "20",
    "21",
    "22",
    "23",
    "24",
    "25",
    "Leaders",
    "Tippets",
    "28",
    "Lures (all)",
    "Misc (all)",
    "All Items",
};

// Each pair is {first item, count}. For example, category 2 "Lures - Crankbaits" is {64, 16},
// items 64-79, and category 29 {32, 224} ends at 255, the last lure code.
constexpr ItemRange kCategoryRanges[kCategoryCount] = {
    {0, 32},   {32, 32},  {64, 16},  {80, 40},  {120, 25}, {145, 13}, {158, 21}, {179, 21},
    {230, 26}, {256, 32}, {288, 32}, {320, 32}, {352, 8},  {360, 8},  {368, 16}, {384, 16},
    {400, 16}, {416, 8},  {480, 8},  {0, 0},    {0, 0},    {0, 0},    {0, 0},    {0, 0},
    {0, 0},    {0, 0},    {416, 4},  {344, 8},  {0, 0},    {32, 224}, {368, 48}, {0, 512},
};

constexpr const char* kLureColourNames[kLureColourCount] = {
    "Default",      "Black",      "White",         "Red",         "Green",      "Blue",        "Yellow",
    "Purple",       "Blue-Green", "Orange",        "Crawdad",     "Fire Tiger", "Transparent", "Gray",
    "Smoke",        "Pumpkin",    "Salt & Pepper", "Chartreuse",  "Pink",       "Shad",        "Brown",
    "Sunfish",      "Rainbow",    "Red / White",   "Silver",      "Gold",       "Spotted",     "Bright Flake",
    "Subtle Flake", "Tan",        "Mottled",       "Fluorescent",
};

// ItemAt hands out this shared empty entry for out-of-range numbers; as a static object, the
// returned reference stays valid.
const ItemEntry kNoItem{};

}  // namespace

ItemRange CategoryRange(int category) {
  if (category < 0 || category >= kCategoryCount) return {};
  return kCategoryRanges[category];
}

const char* CategoryName(int category) {
  if (category < 0 || category >= kCategoryCount) return "";
  return kCategoryNames[category];
}

const char* LureColourName(int colourCode) {
  // The cast makes a negative code wrap rather than index below the table: -1 becomes 4294967295,
  // and 4294967295 % 32 = 31, "Fluorescent".
  return kLureColourNames[static_cast<unsigned>(colourCode) % kLureColourCount];
}

const ItemEntry& ItemAt(const ItemTable& table, int item) {
  if (item < 0 || item >= kItemCount) return kNoItem;
  return table[item];
}

ItemTable NewItemTable() { return ItemTable{}; }

}  // namespace b3

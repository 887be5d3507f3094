#pragma once

// The records view: one table of one records set as lines of fixed-pitch text, a title
// line above the header line and the rows below.

#include <string>
#include <vector>

#include "game/data/items.h"
#include "game/data/records.h"
#include "game/data/species.h"

namespace b3 {

// The lines of "Select Records Category" (dialog 133), in this order.
enum class RecordsCategory {
  kTop50 = 0,
  kBiggestOfSpecies,
  kMostPoints,
  kMostFish,
  kMostOfSpecies,
  kMostSpecies,
  kLineClass,
  kPerBait,
  kBragless,
};
inline constexpr int kRecordsCategoryCount = 9;
const char* RecordsCategoryName(RecordsCategory category);

// What a records view shows: a table of set 0 (All) or 1 (Eligible), and for the Biggest
// of a Species the base species.
struct RecordsViewChoice {
  RecordsCategory category = RecordsCategory::kTop50;
  bool eligible = false;
  int species = 0;
};

// The title, header and rows of the chosen table; base species and bait/lure names come
// from the catalogue.
std::vector<std::string> RecordsViewLines(const RecordsSet& set, const RecordsViewChoice& choice,
                                          const BaseSpeciesTable& species, const ItemTable& items);

// Pounds and ounces, "%4d%c%02d" with '-': 3.47 pounds is "   3-07".
std::string PoundsAndOunces(double weight);

}  // namespace b3

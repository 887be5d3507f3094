#pragma once

// The records shared by every character: one complete set of tables (`RecordsSet`). The
// records file "b3record.b3" keeps two sets, set 0 for catches at all worlds and set 1 for
// catches at the worlds that count for records contests (records_file.h).

#include <array>
#include <cstdint>
#include <string>

namespace b3 {

inline constexpr int kRecordSessionLengths = 4;  // sessions of 1-4 hours
inline constexpr int kRecordLineClasses = 8;
inline constexpr int kRecordBaitCodes = 256;
inline constexpr size_t kRecordTextBytes = 32;
inline constexpr size_t kRecordWorldNameLength = 30;  // the world's name is cut to this

// Who set a record, and where.
struct RecordHolder {
  std::string angler = "Anonymous";
  std::string world = "Unknown";

  bool operator==(const RecordHolder&) const = default;
};

// A fish of the Top 50, the line-class tables and the bait/lure table.
struct FishRecord {
  RecordHolder holder;
  uint8_t baseSpecies = 0;
  std::string speciesName;  // the world's name of the species
  double weight = 1.0;      // pounds

  bool operator==(const FishRecord&) const = default;
};

// One of the 10 biggest of a base species.
struct SpeciesFishRecord {
  RecordHolder holder;
  double length = 8.0;
  double weight = 0.5;
  std::string speciesName;

  bool operator==(const SpeciesFishRecord&) const = default;
};

template <typename T>
struct CountRecord {
  RecordHolder holder;
  T value{};

  bool operator==(const CountRecord&) const = default;
};

struct RecordsSet {
  static constexpr int kTop = 50;
  static constexpr int kPlaces = 10;
  static constexpr int kLinePlaces = 5;
  static constexpr int kSpecies = 64;

  std::array<FishRecord, kTop> top50{};                                             // heaviest first
  std::array<std::array<SpeciesFishRecord, kPlaces>, kSpecies> biggestOfSpecies{};  // heaviest first
  std::array<std::array<CountRecord<int32_t>, kPlaces>, kRecordSessionLengths> mostPoints{};  // highest first
  std::array<std::array<CountRecord<int32_t>, kPlaces>, kRecordSessionLengths> mostFish{};    // highest first
  std::array<CountRecord<int32_t>, kSpecies> mostOfSpecies{};
  std::array<CountRecord<int8_t>, kPlaces> mostSpecies{};                           // highest first
  std::array<std::array<FishRecord, kLinePlaces>, kRecordLineClasses> lineClass{};  // heaviest first
  std::array<FishRecord, kRecordBaitCodes> perBait{};
  std::array<CountRecord<float>, kSpecies> smallestFish{};  // length
  CountRecord<int8_t> fewestFish;
  CountRecord<int8_t> mostIncidents;
  CountRecord<int32_t> mostGotAway;
  CountRecord<int32_t> mostBaitLost;
  CountRecord<int32_t> mostItemsLost;
  CountRecord<int32_t> mostLineLost;  // feet
  CountRecord<int32_t> mostNonFish;
  CountRecord<float> lowestHookSetting;  // ratio 0.0-1.0

  bool operator==(const RecordsSet&) const = default;
};

// The two sets of the records file.
inline constexpr int kAllWorldsSet = 0;
inline constexpr int kEligibleWorldsSet = 1;
using RecordsSets = std::array<RecordsSet, 2>;

}  // namespace b3

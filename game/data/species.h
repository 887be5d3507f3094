#pragma once

// The species catalogue: the 64 base species ("d0.b3") and how each species reacts to
// each bait and lure ("d1.b3"). The game's Catalogue (catalogue.h) holds them, loaded once
// at start-up (species_file.h) and never changed while the game runs. Look-ups are by index.
//
// Accessors never read outside a table: an index out of range yields a record with the
// values of a new table (all zero; the weight divisor 1000), so a damaged world file that
// names species 200 cannot make the game read past the catalogue.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/items.h"

namespace b3 {

inline constexpr int kBaseSpeciesCount = 64;
inline constexpr int kFirstNonFishSpecies = 60;  // 60-63: boot, frog, turtle, crab ...
inline constexpr int kLargemouthBassSpecies = 23;
inline constexpr float kWorldRecordLargemouthPounds = 22.25f;
inline constexpr int kCutTheLineSpecies = 62;   // the angler cuts the line after landing it
inline constexpr int kShinerBaitSpecies = 0;    // kept as bait 6 (up to 5 inches) or 7
inline constexpr int kPinfishBaitSpecies = 58;  // kept as bait 27
inline constexpr size_t kSpeciesNameBytes = 32;

struct BaseSpecies {
  float preferredLow = 0.0f;  // preferred range of a hole's habitat value
  float preferredHigh = 0.0f;
  int32_t pointsPerPound = 0;
  float maxSpeed = 0.0f;
  float speedGain = 0.0f;
  float depthLow = 0.0f;  // preferred water depth, inches
  float depthHigh = 0.0f;
  float lightHookChance = 0.0f;
  float getOffFactor = 0.0f;
  float leapFactor = 0.0f;
  float runFactor = 0.0f;
  int32_t staminaMin = 0;
  int32_t staminaMax = 0;
  uint8_t suggestedDailyLimit = 0;
  uint8_t suggestedMinLength = 0;  // inches
  float biteDuration = 0.0f;
  float biteStrength = 0.0f;
  std::array<uint8_t, 24> hourlyActivity{};  // hours 0-23
  float teeth = 0.0f;
  std::array<int8_t, 256> terrainPreference{};  // by terrain kind
  std::string secondName;                       // up to 32 Windows-1252 bytes
  float screensaverWeight = 0.0f;
  float weightDivisor = 1000.0f;  // pounds = inches^3 / weightDivisor
  std::string name;               // up to 32 Windows-1252 bytes
  float largeMinLength = 0.0f;    // L0, inches
  float normalMinLength = 0.0f;   // L1
  float normalMaxLength = 0.0f;   // L2
  float largeMaxLength = 0.0f;    // L3
  float largeShare = 0.0f;        // chance a new fish comes from L0-L3 instead of L1-L2
};

struct BaitReaction {
  float stealChance = 0.0f;
  float swallowChance = 0.0f;
};

struct ItemReaction {
  float attraction = 0.0f;
  float minLength = 0.0f;  // smallest fish, inches, that takes it
  float hookSet = 0.0f;
};

using BaseSpeciesTable = std::array<BaseSpecies, kBaseSpeciesCount>;

// The species-by-item tables of "d1.b3", indexed [species][bait] and [species][item].
struct SpeciesTables {
  std::array<std::array<BaitReaction, kBaitCount>, kBaseSpeciesCount> bait{};
  std::array<std::array<ItemReaction, kBaitLureCount>, kBaseSpeciesCount> item{};
};

// Entries of the tables; a species or code out of range yields an empty entry.
const BaseSpecies& BaseSpeciesAt(const BaseSpeciesTable& table, int species);
const BaitReaction& BaitReactionOf(const SpeciesTables& tables, int bait, int species);  // bait 0-31
const ItemReaction& ItemReactionOf(const SpeciesTables& tables, int item, int species);  // code 0-255

// Tables with the values of a new table, before any file is read.
BaseSpeciesTable NewBaseSpeciesTable();
std::unique_ptr<SpeciesTables> NewSpeciesTables();

}  // namespace b3

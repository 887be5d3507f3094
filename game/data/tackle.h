#pragma once

// The tackle tables: what each bait and lure does in the water (BaitLureKind), the rods,
// reels and motors read from "d4.b3" (item_file.h), and the line, hook, weight and float
// tables the game fills in itself when it loads that file (FinishTackleLoad).
//
// The accessors never read outside a table: an index out of range yields a record with
// the values of a new table.

#include <array>
#include <cstdint>

namespace b3 {

inline constexpr int kRodCount = 32;
inline constexpr int kReelCount = 32;
inline constexpr int kMotorCount = 8;
inline constexpr int kLineCount = 32;
inline constexpr int kHookCount = 16;
inline constexpr int kWeightCount = 16;
inline constexpr int kFloatCount = 16;
inline constexpr int kLineClassCount = 8;
inline constexpr int kLureColourSlots = 8;

struct BaitLureKind {
  float lureParamA = 1.0f;
  float sinkRate = 1.0f;
  float retrieveFactor = 1.0f;
  float lureParamB = 0.0f;
  float lureParamC = 99.0f;
  float fallOffChance = 0.001f;
  std::array<uint8_t, 24> hourlyEffect{};  // percent per hour; 100 everywhere once loaded
  float lureParamD = 0.0f;
  float lureParamE = 9999.0f;
  float lureParamF = 4.7f;
  std::array<uint8_t, kLureColourSlots> colours{0, 1, 2, 3, 4, 5, 6, 7};  // lure colour codes
  uint8_t action = 5;                                                     // lures: action class 1-5
};

struct RodSpec {
  uint8_t rodParam0 = 0;
  uint8_t lengthInches = 0;
  uint8_t rodParam2 = 0;  // drawn rod length, pixels
  float sensitivity = 0.0f;
  float rodParam8 = 0.0f;  // bend factor of the drawn rod
  float breakage = 0.0f;
  float hookSetFactor = 0.0f;
  uint8_t minLineTest = 0;  // pounds
  uint8_t maxLineTest = 0;
  float rodParam24 = 0.0f;
  float rodParam28 = 0.0f;
};

inline constexpr uint8_t kSpincastReel = 1;
inline constexpr uint8_t kSpinningReel = 2;
inline constexpr uint8_t kBaitcastReel = 3;
inline constexpr uint8_t kFlyReel = 4;

struct ReelSpec {
  uint8_t reelType = 0;          // 1 spincast, 2 spinning, 3 baitcast, 4 fly reel
  int32_t capacity = 0;          // feet of line of test t held = capacity * 10 / t
  float dragStuckChance = 0.0f;  // percent per fight
  float reelParam12 = 0.0f;
  int8_t retrievePerTurn = 0;  // inches of line per handle turn
  uint8_t minLineTest = 0;
  uint8_t maxLineTest = 0;
  float reelParam24 = 0.0f;
  float reelParam28 = 0.0f;
};

struct MotorSpec {
  float failureValue = 0.0f;
  float repairDivisor = 0.0f;
  float speedDivisor = 0.0f;
  float horsepower = 0.0f;
};

struct LineSpec {
  uint8_t lineClass = 0;  // index into the line-class tests 2, 4, 6, 8, 10, 14, 20, 50 lb
  uint8_t testPounds = 0;
  float lineSensitivity = 0.0f;
};

struct HookSpec {
  float hookValue = 0.0f;  // smallest fish length, inches, the hook suits
};

struct WeightSpec {
  float ounces = 0.0f;
};

struct FloatSpec {
  float signalFactor = 0.0f;
  float buoyancy = 0.0f;  // stored doubled
};

struct TackleTables {
  std::array<BaitLureKind, 256> baitLure{};
  std::array<RodSpec, kRodCount> rods{};
  std::array<ReelSpec, kReelCount> reels{};
  std::array<MotorSpec, kMotorCount> motors{};
  std::array<LineSpec, kLineCount> lines{};
  std::array<HookSpec, kHookCount> hooks{};
  std::array<WeightSpec, kWeightCount> weights{};
  std::array<FloatSpec, kFloatCount> floats{};
};

// The tables as they are before "d4.b3" is read (bait and lure kinds at their initial
// values, everything else zero).
TackleTables NewTackleTables();

// What the loader does after reading the file: action classes and colour lists of the
// lures, hourly effects of 100, and the built-in line, hook, weight and float tables.
void FinishTackleLoad(TackleTables& tables);

// Pounds of the line class 0-7 (2, 4, 6, 8, 10, 14, 20, 50); 0 out of range.
int LineClassTest(int lineClass);

// Records of the tables; an index out of range yields an empty record.
const BaitLureKind& BaitLureOf(const TackleTables& t, int code);  // bait or lure code 0-255
const RodSpec& RodAt(const TackleTables& t, int rod);             // rod index 0-31 (item 256 + index)
const ReelSpec& ReelAt(const TackleTables& t, int reel);          // 0-31 (item 288 + index)
const MotorSpec& MotorAt(const TackleTables& t, int motor);       // 0-7 (item 352 + index)
const LineSpec& LineAt(const TackleTables& t, int line);          // 0-31 (item 320 + index)
const HookSpec& HookAt(const TackleTables& t, int hook);          // 0-15 (item 400 + index)
const WeightSpec& WeightAt(const TackleTables& t, int weight);    // 0-15 (item 384 + index)
const FloatSpec& FloatAt(const TackleTables& t, int floatIndex);  // 0-15 (item 368 + index)

}  // namespace b3

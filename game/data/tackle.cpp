/*
 * Fills in the parts of the tackle tables that come from code rather than from data files.
 * FinishTackleLoad runs four steps in a fixed order: lures 32-255 get an action class and eight
 * colour slots, every hourly effect is set to 100, and the built-in line, hook, weight and float
 * values are copied in. Step 1 resets every lure's colours, which step 2 then replaces for lures
 * 32-140, so the two must keep this order. Each accessor goes through At, which returns a
 * file-local empty record for an index outside its array.
 */
#include "game/data/tackle.h"

#include <cstddef>

namespace b3 {

namespace {

// Test pounds per line class; LineClassTest reads it.
constexpr int kLineClassTests[kLineClassCount] = {2, 4, 6, 8, 10, 14, 20, 50};

// The built-in line table, line 0 to 31: class, test pounds, sensitivity.
constexpr LineSpec kLines[kLineCount] = {
    {0, 2, 3.0f},  {1, 4, 2.0f},  {2, 6, 1.6f},   {3, 8, 1.2f},  {4, 10, 1.0f},  {5, 14, 0.8f}, {6, 20, 0.5f},
    {7, 50, 0.3f}, {4, 4, 2.5f},  {5, 6, 2.0f},   {6, 8, 1.5f},  {7, 14, 1.0f},  {2, 4, 2.0f},  {4, 8, 1.3f},
    {5, 10, 1.1f}, {6, 14, 0.9f}, {3, 20, 0.25f}, {3, 10, 0.6f}, {4, 14, 0.47f}, {5, 20, 0.3f}, {3, 8, 1.1f},
    {4, 10, 0.9f}, {5, 14, 0.4f}, {7, 50, 0.15f}, {0, 2, 2.0f},  {1, 4, 1.5f},   {2, 6, 1.35f}, {3, 8, 1.2f},
    {4, 10, 1.0f}, {5, 14, 0.8f}, {6, 20, 0.5f},  {7, 50, 0.2f},
};

// Indexed by hook number; only hookValue of each hook is set from it.
constexpr float kHookValues[kHookCount] = {0.0f, 1.0f, 1.3f, 1.5f, 1.7f, 2.5f, 6.0f, 20.0f,
                                           1.0f, 1.8f, 1.5f, 2.1f, 1.3f, 1.7f, 1.8f, 3.5f};

// Indexed by weight number; only the ounces field is set from it.
constexpr float kWeightOunces[kWeightCount] = {0.03125f, 0.0625f, 0.03125f, 0.0625f, 0.125f, 0.375f,
                                               1.0f,     3.0f,    0.125f,   0.375f,  1.0f,   3.0f,
                                               2.0f,     1.0f,    16.0f,    16.0f};

// Signal factor and buoyancy of the floats; the buoyancy is halved here and doubled when
// it is stored, as the game keeps it.
constexpr FloatSpec kFloats[kFloatCount] = {
    {0.9f, 0.1f},  {0.7f, 0.2f},   {0.5f, 0.5f},   {0.3f, 0.4f},  {1.0f, 0.25f},  {1.8f, 0.05f},
    {1.6f, 0.08f}, {1.4f, 0.125f}, {1.0f, 0.175f}, {2.3f, 0.02f}, {2.0f, 0.047f}, {1.5f, 0.1f},
    {1.4f, 0.06f}, {1.1f, 0.22f},  {0.75f, 0.18f}, {0.5f, 0.4f},
};

// A run of lure codes, first to last inclusive, sharing one action class.
struct ActionRange {
  int first, last;
  uint8_t action;
};

// Lure action classes; every lure not listed keeps class 5.
constexpr ActionRange kActions[] = {
    {32, 63, 1},   {64, 79, 4},   {133, 133, 2}, {152, 152, 2}, {154, 154, 2}, {231, 231, 2}, {159, 178, 3},
    {197, 197, 3}, {230, 230, 3}, {232, 243, 3}, {247, 251, 3}, {253, 255, 3}, {200, 200, 4}, {222, 222, 4},
};

// A run of lure codes, first to last inclusive, sharing one colour list.
struct ColourRange {
  int first, last;
  std::array<uint8_t, kLureColourSlots> colours;
};

// Colour lists of lures 32-140; lures 141-255 keep 0-7.
constexpr ColourRange kColourLists[] = {
    {32, 34, {0, 2, 1, 14, 15, 17, 16, 13}},   {35, 35, {0, 14, 16, 15, 1, 27, 28, 26}},
    {36, 38, {0, 2, 1, 14, 15, 17, 6, 18}},    {39, 41, {0, 7, 3, 20, 5, 18, 2, 1}},
    {45, 47, {0, 7, 3, 20, 5, 18, 2, 1}},      {42, 44, {0, 27, 28, 14, 16, 15, 26, 31}},
    {48, 48, {0, 13, 1, 2, 7, 17, 6, 29}},     {49, 49, {0, 19, 13, 2, 1, 17, 6, 5}},
    {50, 50, {0, 2, 23, 17, 18, 8, 6, 22}},    {51, 51, {0, 2, 13, 17, 7, 3, 6, 4}},
    {52, 52, {0, 2, 13, 12, 7, 5, 24, 4}},     {53, 53, {0, 2, 1, 17, 7, 3, 6, 4}},
    {54, 54, {0, 2, 13, 29, 20, 1, 6, 12}},    {55, 55, {0, 20, 15, 10, 7, 1, 5, 29}},
    {56, 56, {0, 13, 15, 10, 16, 1, 12, 29}},  {57, 57, {0, 2, 3, 4, 7, 1, 5, 26}},
    {58, 58, {0, 2, 6, 17, 18, 1, 23, 22}},    {59, 59, {0, 20, 15, 10, 12, 1, 2, 29}},
    {60, 60, {0, 2, 1, 8, 7, 9, 5, 3}},        {82, 82, {0, 2, 1, 8, 7, 9, 5, 3}},
    {61, 61, {0, 13, 12, 2, 1, 19, 24, 6}},    {62, 62, {0, 20, 29, 2, 1, 5, 7, 3}},
    {63, 63, {0, 2, 18, 17, 6, 5, 7, 3}},      {64, 65, {0, 4, 9, 10, 19, 1, 2, 7}},
    {66, 67, {0, 4, 5, 11, 19, 3, 2, 25}},     {68, 72, {0, 10, 20, 9, 13, 1, 18, 17}},
    {73, 73, {0, 31, 13, 17, 1, 20, 9, 3}},    {74, 74, {0, 19, 13, 5, 24, 25, 2, 4}},
    {75, 75, {0, 21, 26, 22, 8, 9, 11, 13}},   {76, 76, {0, 13, 4, 11, 17, 25, 24, 9}},
    {77, 77, {0, 24, 13, 1, 2, 25, 29, 8}},    {78, 78, {0, 1, 13, 5, 3, 4, 7, 2}},
    {79, 79, {0, 1, 13, 5, 3, 4, 7, 10}},      {80, 81, {0, 13, 2, 1, 19, 21, 5, 25}},
    {83, 84, {0, 24, 25, 23, 31, 18, 17, 26}}, {99, 107, {0, 24, 25, 23, 31, 9, 17, 26}},
    {85, 85, {0, 2, 3, 8, 13, 6, 5, 22}},      {86, 86, {0, 20, 1, 10, 13, 4, 9, 26}},
    {87, 88, {0, 24, 25, 2, 31, 6, 17, 26}},   {89, 91, {0, 24, 25, 2, 29, 6, 20, 1}},
    {93, 96, {0, 24, 25, 2, 29, 6, 20, 1}},    {92, 92, {0, 13, 2, 24, 5, 19, 1, 8}},
    {97, 97, {0, 24, 25, 2, 31, 6, 20, 26}},   {98, 98, {0, 24, 31, 25, 18, 17, 9, 7}},
    {108, 115, {0, 1, 2, 6, 17, 3, 13, 18}},   {116, 117, {0, 2, 1, 6, 7, 5, 17, 22}},
    {122, 127, {0, 2, 1, 6, 7, 5, 17, 22}},    {129, 131, {0, 2, 1, 6, 7, 5, 17, 22}},
    {136, 138, {0, 2, 1, 6, 7, 5, 17, 22}},    {140, 140, {0, 2, 1, 6, 7, 5, 17, 22}},
    {118, 118, {0, 1, 2, 13, 6, 3, 23, 7}},    {119, 119, {0, 1, 2, 13, 6, 18, 4, 20}},
    {120, 120, {0, 20, 1, 2, 18, 9, 17, 6}},   {121, 121, {0, 2, 1, 7, 4, 5, 10, 18}},
    {128, 128, {0, 2, 1, 7, 4, 5, 10, 18}},    {132, 133, {0, 20, 1, 2, 4, 6, 18, 3}},
    {134, 135, {0, 1, 20, 2, 29, 6, 5, 7}},    {139, 139, {0, 18, 31, 17, 9, 2, 22, 7}},
};

// Returned for out-of-range indexes; each holds what `{}` gives its type.
const BaitLureKind kNoBaitLure{};
const RodSpec kNoRod{};
const ReelSpec kNoReel{};
const MotorSpec kNoMotor{};
const LineSpec kNoLine{};
const HookSpec kNoHook{};
const WeightSpec kNoWeight{};
const FloatSpec kNoFloat{};

// Checks the index against the array size N before indexing. A negative index fails the first
// test, so the cast to size_t never sees it.
template <typename T, size_t N>
const T& At(const std::array<T, N>& table, int index, const T& none) {
  return index >= 0 && static_cast<size_t>(index) < N ? table[index] : none;
}

// Step 1: every lure gets colours 0-7 and class 5, then its own action class.
void SetActionClasses(TackleTables& t) {
  // Codes 0-31 are left untouched; for example lure 100, listed in no range, ends with class 5.
  for (int code = 32; code < 256; ++code) {
    t.baitLure[code].colours = {0, 1, 2, 3, 4, 5, 6, 7};
    t.baitLure[code].action = 5;
  }
  // Ranges are applied in list order, so if two ever overlap the later one wins.
  for (const auto& r : kActions)
    for (int code = r.first; code <= r.last; ++code) t.baitLure[code].action = r.action;
}

// Step 2: the colour lists of lures 32-140.
void SetColourLists(TackleTables& t) {
  // Runs after step 1 and overwrites its 0-7 default; lures 141-255 are in no range and keep it.
  for (const auto& r : kColourLists)
    for (int code = r.first; code <= r.last; ++code) t.baitLure[code].colours = r.colours;
}

// Step 3: every bait and lure works fully at every hour.
void SetHourlyEffects(TackleTables& t) {
  // Covers every entry, baits as well as lures, replacing whatever values were there.
  for (auto& kind : t.baitLure) kind.hourlyEffect.fill(100);
}

// Step 4: the built-in tables.
void FillBuiltInTables(TackleTables& t) {
  // Lines are copied whole. Hooks, weights and floats get only the fields these tables hold, and
  // their other fields keep their values.
  for (int i = 0; i < kLineCount; ++i) t.lines[i] = kLines[i];
  for (int i = 0; i < kHookCount; ++i) t.hooks[i].hookValue = kHookValues[i];
  for (int i = 0; i < kWeightCount; ++i) t.weights[i].ounces = kWeightOunces[i];
  for (int i = 0; i < kFloatCount; ++i) {
    t.floats[i].signalFactor = kFloats[i].signalFactor;
    // Float 0, for example, is 0.1 in the table and 0.2 once stored.
    t.floats[i].buoyancy = kFloats[i].buoyancy * 2.0f;
  }
}

}  // namespace

// Value-initialised tables; FinishTackleLoad supplies the built-in parts.
TackleTables NewTackleTables() { return TackleTables{}; }

// Every step overwrites its fields outright, so values those fields held before this call are
// lost.
void FinishTackleLoad(TackleTables& tables) {
  SetActionClasses(tables);
  SetColourLists(tables);
  SetHourlyEffects(tables);
  FillBuiltInTables(tables);
}

// Class 5 gives 14 pounds; a class below 0 or at kLineClassCount and above gives 0.
int LineClassTest(int lineClass) {
  return lineClass >= 0 && lineClass < kLineClassCount ? kLineClassTests[lineClass] : 0;
}

const BaitLureKind& BaitLureOf(const TackleTables& t, int code) { return At(t.baitLure, code, kNoBaitLure); }
const RodSpec& RodAt(const TackleTables& t, int rod) { return At(t.rods, rod, kNoRod); }
const ReelSpec& ReelAt(const TackleTables& t, int reel) { return At(t.reels, reel, kNoReel); }
const MotorSpec& MotorAt(const TackleTables& t, int motor) { return At(t.motors, motor, kNoMotor); }
const LineSpec& LineAt(const TackleTables& t, int line) { return At(t.lines, line, kNoLine); }
const HookSpec& HookAt(const TackleTables& t, int hook) { return At(t.hooks, hook, kNoHook); }
const WeightSpec& WeightAt(const TackleTables& t, int weight) { return At(t.weights, weight, kNoWeight); }
const FloatSpec& FloatAt(const TackleTables& t, int floatIndex) { return At(t.floats, floatIndex, kNoFloat); }

}  // namespace b3

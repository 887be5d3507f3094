#pragma once

#include <array>
#include <cstdint>

namespace b3 {

// The tackle on one rod and its state during a cast. Index fields hold -1 for "none";
// tackle is stored as an index within its catalogue category, the bait as an item number.
struct Rig {
  int8_t rod = -1;    // rods: items 256 + rod
  int8_t reel = -1;   // reels: items 288 + reel
  int8_t drag = 75;   // percent, 20-100
  int32_t line = -1;  // line: items 320 + line
  int32_t tippetFeet = 0;
  int32_t lineOnReel = 0;                // feet spooled on the reel
  int8_t floatItem = -1;                 // floats: items 368 + floatItem
  uint8_t floatDepth = 0;                // inches from float to hook
  int32_t floatState = 0;                // 0 floating, 2 pulled under, 3 bobbing
  std::array<int32_t, 4> floatScreen{};  // current x, y and previous x, y of the float picture
  int32_t bait = -1;                     // item number: bait 0-31, lure 32-255
  uint8_t lureColour = 0;                // position 0-7 in the lure's colour list
  int8_t leader = -1;  // 0-3 a leader (items 416 + leader), 100 + k tippet k (items 344 + k)
  int8_t weight = -1;  // weights: items 384 + weight
  int8_t hook = -1;    // hooks: items 400 + hook
  float effectiveDrag = 75.0f;
  int32_t dragStuck = 0;
  float biteFelt = 0.0f;
  float lineForce = 0.0f;
  float tension = 0.0f;
  float shownTension = 0.0f;
  int32_t rodDown = 0;
  float lineOut = 47.0f;
  float spoolCapacity = 0.0f;
  float lureX = 0.0f;
  float lureY = 0.0f;
  float lureDepth = 8.0f;
  int32_t freespool = 0;
  int32_t antireverse = 0;
  int32_t lightlyHooked = 0;
  int32_t hookedFish = -1;
  float stamina = 0.0f;
  int32_t pressure = 0;
  float rodLift = 4.0f;
  float shownRodLift = 0.0f;
  int32_t biteKind = 0;  // 0 ordinary, 1 bait stolen, 2 and more: swallowing
  uint32_t biteEnd = 0;  // millisecond clock value at which the bite ends
  int32_t castX = 0;
  int32_t castY = 0;
  std::array<int32_t, 4> lureScreen{};  // current x, y and previous x, y of the lure picture
  int32_t baitPicture = -1;             // picture of the bait or lure shown after the cast

  bool operator==(const Rig&) const = default;
};

// First item numbers and sizes of the categories a rig draws from.
namespace rig_items {
constexpr int kBaitFirst = 0, kBaitCount = 32;
constexpr int kLureFirst = 32, kLureCount = 224;
constexpr int kRodFirst = 256, kRodCount = 32;
constexpr int kReelFirst = 288, kReelCount = 32;
constexpr int kLineFirst = 320, kLineCount = 32;
constexpr int kTippetFirst = 344, kTippetCount = 8;  // the last eight line items
constexpr int kFloatFirst = 368, kFloatCount = 16;
constexpr int kWeightFirst = 384, kWeightCount = 16;
constexpr int kHookFirst = 400, kHookCount = 16;
constexpr int kLeaderFirst = 416, kLeaderCount = 4;
constexpr int kTippetLeaderBase = 100;  // leader value of tippet 0
constexpr int8_t kBrokenRodMark = -47;  // a template's rod when its rod broke
}  // namespace rig_items

}  // namespace b3

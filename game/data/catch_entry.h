#pragma once

#include <cstdint>

namespace b3 {

// One landed catch, in order of landing.
struct CatchEntry {
  uint8_t speciesSlot = 0;  // the world's species slot
  int32_t minute = 0;       // minutes since the session start
  double length = 0.0;
  double weight = 0.0;    // pounds
  uint8_t bait = 0;       // bait or lure code of the active rig
  uint8_t lineClass = 0;  // line test class 0-7
  uint8_t hole = 0;
  int32_t points = 0;  // 0 when the catch does not count

  bool operator==(const CatchEntry&) const = default;
};

// Line test by class 0-7, in pounds.
inline constexpr int kLineTestPounds[8] = {2, 4, 6, 8, 10, 14, 20, 50};

}  // namespace b3

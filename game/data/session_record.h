#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/base/game_modes.h"
#include "game/data/catch_entry.h"
#include "game/data/rig.h"

namespace b3 {

// One player's part of a fishing session, from its start until the end-of-session
// processing has finished.
struct SessionRecord {
  static constexpr int kRigs = 4;
  static constexpr int kSpecies = 64;

  int32_t x = 0;
  int32_t y = 0;
  float fracX = 0.5f;
  float fracY = 0.5f;
  uint8_t boatType = 0;   // 0 on foot; 3, 4, 5 in a boat of that type
  int8_t motor = 0;       // 0 none running; 100 + k motor k running
  float timeLeft = 0.0f;  // minutes; negative when late in a tournament
  uint8_t sprite = 1;
  uint8_t incidents = 0;
  GameMode playerMode = mode::kNone;  // the map, a hole or rapids; mode::kSessionEnded once done
  std::array<Rig, kRigs> rigs{};
  std::array<Rig, kRigs> reRig{};  // the re-rig templates, one per rig slot
  int32_t activeRig = 0;
  int32_t baitLost = 0;
  int32_t itemsLost = 0;
  int32_t lineLost = 0;  // feet
  int32_t hookSetTries = 0;
  int32_t hooksSet = 0;
  int32_t catchCount = 0;
  int32_t nonFishCount = 0;
  float motorCost = 0.0f;
  float motorStartTime = 0.0f;
  int32_t gotAway = 0;
  std::array<int32_t, kSpecies> caughtBySpecies{};
  std::vector<CatchEntry> catches;

  Rig& ActiveRig() { return rigs[static_cast<size_t>(activeRig & 3)]; }
  const Rig& ActiveRig() const { return rigs[static_cast<size_t>(activeRig & 3)]; }

  bool operator==(const SessionRecord&) const = default;
};

// The values a session holds once for all its players.
struct SessionValues {
  int8_t sessionHours = 2;  // 1-4
  int8_t startHour = 7;     // 24 or more when the world's hours wrap past midnight
  int32_t players = 1;      // 1 in a Relaxing session, 1-4 in a tournament
  int32_t stillFishing = 1;
};

}  // namespace b3

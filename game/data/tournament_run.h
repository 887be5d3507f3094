#pragma once

#include <array>
#include <cstdint>

namespace b3 {

// A session being played by one or more players: who started, who still fishes and whose
// turn it is. Made anew at each session start; the tournament's rules stay in
// TournamentSettings.
struct TournamentRun {
  static constexpr int kPlayers = 4;

  int32_t startPlayers = 0;                   // players at the start: markers and rotation
  int32_t playersFishing = 0;                 // players who have not ended their session yet
  std::array<int32_t, kPlayers> turnOrder{};  // player numbers of the current round
  int32_t turnSlot = 0;                       // index into turnOrder
  int32_t turnThreshold = 0;                  // minutes of time left below which the turn passes

  bool operator==(const TournamentRun&) const = default;
};

}  // namespace b3

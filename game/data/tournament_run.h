#pragma once

#include <array>
#include <cstdint>

namespace b3 {

// Whose turn it is in a tournament session: the round's order and the place in it. How
// many play and how many still fish are the session's (SessionValues); the tournament's
// rules stay in TournamentSettings.
struct TournamentRun {
  static constexpr int kPlayers = 4;

  std::array<int32_t, kPlayers> turnOrder{};  // player numbers of the current round
  int32_t turnSlot = 0;                       // index into turnOrder
  int32_t turnThreshold = 0;                  // minutes of time left below which the turn passes

  bool operator==(const TournamentRun&) const = default;
};

}  // namespace b3

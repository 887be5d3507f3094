#pragma once

#include <array>
#include <cstdint>

// The settings of a tournament: who plays, how it is scored and paid and what is allowed.
// One per program run, kept between tournaments (the set-up dialogs show the last values); a
// relaxing game clears the tournament flag and plays with one player. Whose turn it is
// belongs to the tournament run (tournament_run.h), who still fishes to the session
// (SessionValues).
namespace b3 {

// How the tournament's winners are paid.
enum class Winnings : uint8_t { kProportional = 1, kWinnerTakesAll = 2, kAllToCharity = 3 };
// What a fish counts for a tournament score.
enum class Scoring : uint8_t { kPoints = 1, kPounds = 2 };

struct TournamentSettings {
  static constexpr int kSpecies = 64;
  static constexpr int kPlayers = 4;

  uint8_t isTournament = 0;  // 1 while a tournament is set up or running
  int32_t playerCount = 0;   // players in the session (1 when relaxing)
  Winnings winnings = Winnings::kProportional;
  std::array<uint8_t, kSpecies> dailyLimit = Filled<uint8_t>(99);
  uint8_t aggregateLimit = 255;
  std::array<uint8_t, kSpecies> minLength{};                          // per base species
  std::array<int32_t, kSpecies> speciesAllowed = Filled<int32_t>(1);  // 1 allowed
  Scoring scoring = Scoring::kPoints;
  uint8_t allowCulling = 1;
  uint8_t allowNaturalBait = 1;
  uint8_t canLeaveBoat = 1;
  int32_t motorHpLimit = 0;  // the chosen world's limit, set at each set-up
  float potWinner = 0.0f;    // entry fee per player for each pot, dollars
  float potBigFish = 0.0f;
  float potMostFish = 0.0f;
  float potMostSpecies = 0.0f;
  int8_t sessionHours = 0;
  int8_t startHour = 0;
  int32_t roundLength = 15;  // minutes per turn, 10-60

  template <typename T>
  static constexpr std::array<T, kSpecies> Filled(T value) {
    std::array<T, kSpecies> a{};
    a.fill(value);
    return a;
  }

  bool operator==(const TournamentSettings&) const = default;
};

// A relaxing game: no tournament, one player.
void SetUpRelaxingPlay(TournamentSettings& settings);

}  // namespace b3

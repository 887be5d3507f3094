#pragma once

// The end of a session: the records contests, lateness, career totals, the tournament's
// results and pots, and what every player earns with his catch.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "game/base/random.h"
#include "game/core/game_shell.h"
#include "game/data/character.h"
#include "game/data/session_record.h"
#include "game/data/tournament_settings.h"
#include "game/data/world.h"

namespace b3 {

// One player of the session: his character and his session record.
struct SessionPlayer {
  CharacterRecord* character = nullptr;
  SessionRecord* session = nullptr;
};

// What the settlement reads besides the players.
struct SettlementContext {
  const World& world;
  const TournamentSettings& tournament;
  int sessionHours = 2;
  bool recordsEligible = false;  // the world counts for the eligible worlds' records
  std::filesystem::path recordsFile;
  Random& random;
};

// Results of SettleSession.
enum class SettleResult : int { kSettled = 0, kRecordsNotRead = 1, kRecordsNotWritten = 2 };

// Settles the session of every player; the messages go through the shell. Without the
// records file (kRecordsNotRead) or when it cannot be written (kRecordsNotWritten) it ends early: no results,
// no earnings, no career totals. The characters are saved by the caller either way.
SettleResult SettleSession(GameShell& shell, std::span<const SessionPlayer> players,
                           const SettlementContext& context);

// The tournament's results once scores are final (more than one player): winner, pots and
// booby prize. `scores` change with the winnings rule and the pots; the result is the text
// of the results message. With "All to Charity" the winners' points restock the holes of
// the players' characters.
std::string TournamentResults(std::span<const SessionPlayer> players, std::vector<int>& scores,
                              int totalScore, const TournamentSettings& tournament, Random& random);

// Every character is saved to his file; holes recover first (counters below 32 grow by
// one). A character that cannot be saved gets "Error saving file, not saved!".
void SaveSessionCharacters(GameShell& shell, std::span<const SessionPlayer> players);

}  // namespace b3

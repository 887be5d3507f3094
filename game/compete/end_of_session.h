#pragma once

// The screens after a session: every player's statistics (mode 7450 + player) with the
// offer of a transcript, then "END OF SESSION!" (7995), the settlement and the saving of the
// characters.

#include <functional>
#include <span>

#include "game/base/game_modes.h"
#include "game/compete/session_stats.h"
#include "game/compete/settlement.h"
#include "game/platform/surface.h"

namespace b3 {

// What the end of a session works on.
struct EndOfSessionState {
  std::span<const SessionPlayer> players;
  const SettlementContext& settlement;
  const BaseSpeciesTable& species;
  const ItemTable& items;
  // Puts every item of a player's four rigs back into his inventory.
  std::function<void(const SessionPlayer& player)> returnRigs;
  // After the saving: the characters and the session are released (the main menu follows).
  std::function<void()> release;
};

// The statistics of one player, for his screen and transcript.
SessionStatsSource StatsSourceOf(const EndOfSessionState& state, int player);

// The statistics screen of a player: its lines and the scroll area (128 columns, the
// catches and 60 rows more).
void ShowSessionStatsScreen(GameShell& shell, const SessionStatsSource& source, GameMode mode);

// Mode 7800 is left: the statistics of player 0 come first.
void OpenAfterSessionStats(GameShell& shell, EndOfSessionState& state);

// The statistics screen from the scroll position on.
void PaintSessionStats(Surface& surface, const SessionStatsSource& source, int scrollX, int scrollY);

// A key on the after-session statistics of `player`: the transcript question, then the next
// player's statistics or, after the last, the end of the session (settlement, saving) and
// the main menu. Returns the new mode.
GameMode KeyAfterSession(GameShell& shell, EndOfSessionState& state, int player);

// The end-of-session screen of the current player.
void PaintEndOfSession(Surface& surface, const std::string& playerName);

// The end of the session after the last statistics screen: the rigs go back into the
// inventories, the session is settled and every character is saved, whatever the records
// file did.
void FinishSession(GameShell& shell, EndOfSessionState& state);

}  // namespace b3

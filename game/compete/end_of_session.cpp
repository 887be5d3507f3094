/*
 * Runs the screens that follow a session. Each player's statistics screen comes in turn, then the
 * end-of-session screen, the settlement, the saving and the main menu. StatsSourceOf gathers one
 * player's character, session and settlement context into the source that the screen, the painting
 * and the transcript read. OpenAfterSessionStats shows player 0 first. KeyAfterSession then moves
 * from player to player, and after the last it runs FinishSession and the state's release
 * callback.
 */
#include "game/compete/end_of_session.h"

#include "game/compete/text_view.h"
#include "game/platform/text.h"

namespace b3 {

SessionStatsSource StatsSourceOf(const EndOfSessionState& state, int player) {
  // The player index must be valid for state.players.
  const SessionPlayer& p = state.players[static_cast<size_t>(player)];
  return {*p.character,  *p.session, state.settlement.world, state.settlement.sessionHours,
          state.species, state.items};
}

void ShowSessionStatsScreen(GameShell& shell, const SessionStatsSource& source, GameMode mode) {
  shell.SetGameMode(mode);
  shell.ShowScrollBars(true);
  // The screen has 128 columns, and one row per catch plus 60 more, so 5 catches give 65 rows.
  shell.SetScrollContent(128, source.session.catchCount + 60);
  shell.Invalidate();
}

void OpenAfterSessionStats(GameShell& shell, EndOfSessionState& state) {
  shell.SetCurrentPlayer(0);
  ShowSessionStatsScreen(shell, StatsSourceOf(state, 0), mode::kSessionStatsAtEnd);
}

void PaintSessionStats(Surface& surface, const SessionStatsSource& source, int scrollX, int scrollY) {
  PaintTextLines(surface, SessionStatsLines(source), scrollX, scrollY);
}

GameMode KeyAfterSession(GameShell& shell, EndOfSessionState& state, int player) {
  if (shell.Message("Want to save transcript file?", MsgButtons::kYesNo, MsgIcon::kQuestion) ==
      MsgAnswer::kYes)
    SaveTranscript(shell, StatsSourceOf(state, player));
  // With two players, a key on player 0 shows player 1 at mode 7451, and a key on player 1 ends
  // the session.
  const int next = player + 1;
  if (static_cast<size_t>(next) < state.players.size()) {
    shell.SetCurrentPlayer(next);
    ShowSessionStatsScreen(shell, StatsSourceOf(state, next), mode::SessionStatsAtEnd(next));
    return mode::SessionStatsAtEnd(next);
  }
  shell.ShowScrollBars(false);
  // The end-of-session screen is set and repainted before FinishSession, so it stays up while the
  // settlement, the saving and release run.
  shell.SetGameMode(mode::kEndOfSession);
  shell.Repaint();
  FinishSession(shell, state);
  // release is optional and is called only after every character has been saved.
  if (state.release) state.release();
  shell.SetGameMode(mode::kMainMenu);
  shell.Invalidate();
  return mode::kMainMenu;
}

void PaintEndOfSession(Surface& surface, const std::string& playerName) {
  constexpr Rgb kGreen = MakeRgb(0, 255, 0);
  DrawText(surface, 10, 10, "Player: " + playerName, Font::Default(), kGreen);
  DrawText(surface, 10, 40, "END OF SESSION!", Font::Default(), kGreen);
}

void FinishSession(GameShell& shell, EndOfSessionState& state) {
  // Without a returnRigs callback, this step is skipped.
  if (state.returnRigs)
    for (const SessionPlayer& player : state.players) state.returnRigs(player);
  // The rigs go back first, so the settlement and the saving come after them.
  SettleSession(shell, state.players, state.settlement);
  SaveSessionCharacters(shell, state.players);
}

}  // namespace b3

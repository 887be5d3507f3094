/*
 * Keeps the rotation of tournament turns. StartTournamentRounds sets the turn threshold to the
 * session's minutes and begins a round; BeginRound lists the players still fishing in player
 * order, lowers the threshold by one round length and starts the turn at slot 0. PassTurn moves to
 * the next slot or, after the last player still fishing, begins a new round. StartTurn makes the
 * listed player current, places the other players' markers and announces the turn. TurnIsOver
 * compares a player's time left with the threshold.
 */
#include "game/compete/turns.h"

#include <algorithm>

namespace b3 {

void StartTournamentRounds(GameShell& shell, TurnState& turns, int sessionHours) {
  // Two hours give 120 minutes, which BeginRound then lowers by one round length (15 leaves 105).
  turns.run.turnThreshold = sessionHours * 60;
  BeginRound(shell, turns);
}

std::vector<MapObject> NewTurnMarkers(int startPlayers) {
  MapObject marker;
  marker.kind = MapObject::kPlayerInBoat;
  marker.picture = 10000 + MapObject::kPlayerInBoat;
  // The max keeps a count of 0 from turning into a huge size_t; 1 player gets no markers.
  return std::vector<MapObject>(static_cast<size_t>(std::max(0, startPlayers - 1)), marker);
}

void BeginRound(GameShell& shell, TurnState& turns) {
  TournamentRun& run = turns.run;
  int slot = 0;
  // Sessions marked ended are skipped; entries of turnOrder past stillFishing keep their old
  // values.
  for (size_t p = 0;
       p < turns.sessions.size() && slot < turns.values.stillFishing && slot < TournamentRun::kPlayers; ++p)
    if (turns.sessions[p].playerMode != mode::kSessionEnded)
      run.turnOrder[static_cast<size_t>(slot++)] = static_cast<int32_t>(p);
  run.turnSlot = 0;
  run.turnThreshold -= turns.settings.roundLength;
  StartTurn(shell, turns);
}

int StartTurn(GameShell& shell, TurnState& turns) {
  const TournamentRun& run = turns.run;
  // The mask keeps the index inside the four entries of turnOrder.
  const int player = run.turnOrder[static_cast<size_t>(run.turnSlot & 3)];
  shell.SetCurrentPlayer(player);
  PlaceTurnMarkers(turns.markers, turns.sessions, turns.values.players, player);
  if (turns.showPlayer) turns.showPlayer(player);
  shell.Invalidate();
  shell.Message("Turn is over!\nNow it's " + turns.slots[static_cast<size_t>(player)]->name + "'s turn!");
  return player;
}

void PassTurn(GameShell& shell, TurnState& turns) {
  TournamentRun& run = turns.run;
  // stillFishing, not the start count, ends the round, so a player who ends his session shortens
  // every later round.
  if (run.turnSlot + 1 >= turns.values.stillFishing) {
    BeginRound(shell, turns);
  } else {
    ++run.turnSlot;
    StartTurn(shell, turns);
  }
}

bool TurnIsOver(const TournamentRun& run, const SessionValues& values, const SessionRecord& session) {
  return values.stillFishing > 1 && session.timeLeft < static_cast<float>(run.turnThreshold);
}

void PlaceTurnMarkers(std::span<MapObject> markers, std::span<const SessionRecord> sessions, int startPlayers,
                      int current) {
  size_t next = 0;
  for (int p = 0; p < startPlayers && static_cast<size_t>(p) < sessions.size(); ++p) {
    // Only the current player is left out; a finished player still gets a marker. Markers beyond
    // the span's size are not written.
    if (p == current || next >= markers.size()) continue;
    const SessionRecord& other = sessions[static_cast<size_t>(p)];
    MapObject& marker = markers[next++];
    marker.kind = other.boatType != 0 ? MapObject::kPlayerInBoat : MapObject::kPlayerOnFoot;
    marker.picture = 10000 + marker.kind;
    marker.x = other.x;
    marker.y = other.y;
    marker.cellColumn = -1;
    marker.cellRow = -1;
  }
}

}  // namespace b3

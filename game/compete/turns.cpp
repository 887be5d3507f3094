#include "game/compete/turns.h"

#include <algorithm>

namespace b3 {

void StartTournamentRounds(GameShell& shell, TurnState& turns, int sessionHours) {
  turns.settings.turnThreshold = sessionHours * 60;
  BeginRound(shell, turns);
}

std::vector<MapObject> NewTurnMarkers(int startPlayers) {
  MapObject marker;
  marker.kind = MapObject::kPlayerInBoat;
  marker.picture = 10000 + MapObject::kPlayerInBoat;
  return std::vector<MapObject>(static_cast<size_t>(std::max(0, startPlayers - 1)), marker);
}

void BeginRound(GameShell& shell, TurnState& turns) {
  TournamentSettings& s = turns.settings;
  int slot = 0;
  for (size_t p = 0;
       p < turns.sessions.size() && slot < s.playersFishing && slot < TournamentSettings::kPlayers; ++p)
    if (turns.sessions[p].playerMode != kPlayerDone)
      s.turnOrder[static_cast<size_t>(slot++)] = static_cast<int32_t>(p);
  s.turnSlot = 0;
  s.turnThreshold -= s.roundLength;
  StartTurn(shell, turns);
}

int StartTurn(GameShell& shell, TurnState& turns) {
  const TournamentSettings& s = turns.settings;
  const int player = s.turnOrder[static_cast<size_t>(s.turnSlot & 3)];
  shell.SetCurrentPlayer(player);
  PlaceTurnMarkers(turns.markers, turns.sessions, s.startPlayers, player);
  if (turns.showPlayer) turns.showPlayer(player);
  shell.Invalidate();
  shell.Message("Turn is over!\nNow it's " + turns.slots[static_cast<size_t>(player)]->name + "'s turn!");
  return player;
}

void PassTurn(GameShell& shell, TurnState& turns) {
  TournamentSettings& s = turns.settings;
  if (s.turnSlot + 1 >= s.playersFishing) {
    BeginRound(shell, turns);
  } else {
    ++s.turnSlot;
    StartTurn(shell, turns);
  }
}

bool TurnIsOver(const TournamentSettings& settings, const SessionRecord& session) {
  return settings.playersFishing > 1 && session.timeLeft < static_cast<float>(settings.turnThreshold);
}

void PlaceTurnMarkers(std::span<MapObject> markers, std::span<const SessionRecord> sessions, int startPlayers,
                      int current) {
  size_t next = 0;
  for (int p = 0; p < startPlayers && static_cast<size_t>(p) < sessions.size(); ++p) {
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

#pragma once

// The turns of a tournament: players take turns on the map, a round of game minutes each.

#include <functional>
#include <span>
#include <vector>

#include "game/core/game_shell.h"
#include "game/data/character.h"
#include "game/data/map_object.h"
#include "game/data/session_record.h"
#include "game/data/tournament_run.h"
#include "game/data/tournament_settings.h"

namespace b3 {

// What a turn changes on the screen besides the rotation: the turn sound, the status text,
// the view of the player whose turn it is (mode 1000 + player) and its refresh.
using ShowTurnPlayer = std::function<void(int player)>;

// The state of the rotation the turns share.
struct TurnState {
  const TournamentSettings& settings;  // the round length
  TournamentRun& run;
  const SessionValues& values;              // players at the start, players still fishing
  std::span<const SessionRecord> sessions;  // every player at the start, finished ones included
  const CharacterSlots& slots;
  std::span<MapObject> markers;  // startPlayers - 1 markers of the other players
  ShowTurnPlayer showPlayer;
};

// The start of a tournament session: the threshold of the first round is the session's
// length, then the first round begins.
void StartTournamentRounds(GameShell& shell, TurnState& turns, int sessionHours);

// The markers of the other players that a session starts with: startPlayers - 1 of them, in
// a boat. They are kept apart from the other map objects, so that a rented second boat stays
// a boat.
std::vector<MapObject> NewTurnMarkers(int startPlayers);

// A new round: the players still fishing in player order, the turn threshold a round lower.
void BeginRound(GameShell& shell, TurnState& turns);
// The turn of the player at the turn slot begins; returns him.
int StartTurn(GameShell& shell, TurnState& turns);
// The turn passes to the next player of the round, or a new round begins.
void PassTurn(GameShell& shell, TurnState& turns);

// True when a move has left the current player below the turn threshold while others fish.
bool TurnIsOver(const TournamentRun& run, const SessionValues& values, const SessionRecord& session);

// The markers of the other players: kind 12 in a boat, 6 on foot, at their positions.
void PlaceTurnMarkers(std::span<MapObject> markers, std::span<const SessionRecord> sessions, int startPlayers,
                      int current);

}  // namespace b3

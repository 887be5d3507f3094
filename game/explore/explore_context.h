#pragma once

#include <array>
#include <functional>
#include <optional>

#include "game/base/random.h"
#include "game/core/game_shell.h"
#include "game/data/catalogue.h"
#include "game/data/character.h"
#include "game/data/item_list.h"
#include "game/data/terrain_set.h"
#include "game/data/tournament_run.h"
#include "game/data/tournament_settings.h"
#include "game/data/world.h"

namespace b3 {

// What the map hands over to the other parts of the game. The shell plugs them in; an empty
// one does nothing (or, for an incident, lets nothing happen).
struct ExploreHooks {
  // A hole is entered: create its `fishCount` fish.
  std::function<void(int hole, int fishCount)> stockHole;
  // The angler walked onto a tile that may cost him tackle (brambles, mud, quicksand).
  std::function<void(int kind)> itemLossCheck;
  // A hazard of this class was hit: maybe an incident (delay and lost items).
  std::function<void(int hazardClass)> incident;
  // Tournament: the markers of the other players and the first round at the start of a
  // session; a player's turn passes (his time fell below the turn threshold or he ended).
  std::function<void()> startTournamentRounds;
  std::function<void()> passTurn;
  // The world's ambient sounds: start 47 seconds into a session, stop when it ends.
  std::function<void()> startAmbientSounds;
  std::function<void()> stopAmbientSounds;
  // Mode 7800 is left: the end-of-session screens and settlement take over.
  std::function<void()> closeSession;
  // The item list (dialog 136): the line chosen, nothing on Cancel.
  std::function<std::optional<int>(const ItemListContent&)> chooseItem;
};

// Everything the session and map rules read or change besides the session itself.
struct ExploreContext {
  GameShell& shell;
  World& world;
  const TerrainSet& standard;                    // the built-in terrain of "d2.b3"
  std::array<CharacterRecord*, 4> characters{};  // the player slots (null when empty)
  const Catalogue& catalogue;
  TournamentSettings& tournament;
  TournamentRun& run;  // whose turn it is
  Random& random;
  const ExploreHooks& hooks;

  Host& host() { return shell.host(); }
  bool Tournament() const { return tournament.isTournament != 0; }
};

}  // namespace b3

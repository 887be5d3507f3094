#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/core/game_shell.h"
#include "game/data/catalogue.h"
#include "game/data/character.h"
#include "game/data/world.h"

// Moving to another world of the world list: the choice, the price every player pays, and
// whether catches there count for the records.
namespace b3 {

struct WorldTravel {
  GameShell& shell;
  std::unique_ptr<World>& current;            // replaced by the new world
  std::array<CharacterRecord*, 4> players{};  // the players who pay, in order
  int playerCount = 1;
  bool tournament = false;
  const Catalogue& catalogue;  // what the new world's fish and store are worth
};

// Results of MoveToWorld.
enum class TravelResult : int { kMoved = 0, kStayed = 1 };

// "Move to Another World": kMoved when the move happened, kStayed when it was refused or
// failed.
TravelResult MoveToWorld(WorldTravel travel);

// What "Choose World" shows about a loaded world before the question.
std::string WorldInformation(const World& world, bool eligible);

}  // namespace b3

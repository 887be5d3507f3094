#pragma once

#include <array>
#include <memory>

#include "game/data/character.h"
#include "game/data/session_record.h"
#include "game/data/tournament_run.h"
#include "game/data/tournament_settings.h"
#include "game/data/world.h"

namespace b3 {

// What the game plays with, composed of one part per subsystem. The game window owns it and
// hands it to every screen; rules take the parts they work on.
struct PlayState {
  static constexpr int kPlayers = 4;

  // The current world: none before a game starts; replaced by a new game or world travel.
  std::unique_ptr<World> world;
  // The four player slots; slot 0 plays a relaxing game. A slot is filled when its
  // character is loaded and emptied when the game returns to the main menu.
  CharacterSlots players;
  // The tournament's rules, kept between tournaments (the set-up dialogs show the last ones).
  TournamentSettings tournament;
  // Whose turn it is in a tournament session.
  TournamentRun run;
  // The session being played: the values it holds once (hours, players, who still fishes)
  // and one record per player (position, clock, rigs, catches).
  SessionValues session;
  std::array<SessionRecord, kPlayers> sessions;

  // The character of player `p` (nullptr for an empty slot or a number out of range).
  CharacterRecord* Player(int p) {
    return p >= 0 && p < kPlayers ? players[static_cast<size_t>(p)].get() : nullptr;
  }
};

}  // namespace b3

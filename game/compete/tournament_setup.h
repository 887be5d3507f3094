#pragma once

// The set-up of a tournament: players, their characters, the world and the options with the
// pots, then the session.

#include <functional>

#include "game/core/game_shell.h"
#include "game/data/character.h"
#include "game/data/species.h"
#include "game/data/tournament_settings.h"
#include "game/data/world.h"

namespace b3 {

// What the set-up asks of the rest of the game.
struct TournamentSetUpSteps {
  // Chooses and loads the character of a slot 0-3 ("Select Character n"); 0 on success
  // (the messages of a failure have been shown).
  std::function<int(int slot)> loadCharacter;
  // World travel for every player (each pays the world's price): the chosen world, or
  // nothing when the move was refused or failed.
  std::function<const World*()> moveToWorld;
  // Starts the session of the players (the first round begins there).
  std::function<void()> startSession;
};

// "Tournament (1-4 players)". Returns true when the session started; otherwise the
// players' slots are empty again and the main menu is as it was.
bool SetUpTournament(GameShell& shell, TournamentSettings& settings, CharacterSlots& slots,
                     const BaseSpeciesTable& species, const TournamentSetUpSteps& steps);

// Dialog 153 "Tournament # of Players": 1-4, or 0 when cancelled.
int ChoosePlayerCount(GameShell& shell);

// Dialog 135 "Tournament Options", filled from the settings; OK copies the values back.
// The buttons open the species and limit dialogs below.
void EditTournamentOptions(GameShell& shell, TournamentSettings& settings, const BaseSpeciesTable& species);

// Dialog 152 "Tournament Limits" for the daily limits or the minimum lengths.
enum class LimitKind { kDaily, kMinLength };
void EditTournamentLimits(GameShell& shell, TournamentSettings& settings, const BaseSpeciesTable& species,
                          LimitKind kind);

// Dialog 154 "Base Species Allowed".
void EditSpeciesAllowed(GameShell& shell, TournamentSettings& settings, const BaseSpeciesTable& species);

// The players who cannot pay the four pots: one message each, naming him. True when
// everybody can.
bool CheckPotsAffordable(GameShell& shell, const TournamentSettings& settings, const CharacterSlots& slots);

}  // namespace b3

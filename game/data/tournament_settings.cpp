/*
 * Switches settings to relaxing play: no tournament, one player.
 */
#include "game/data/tournament_settings.h"

namespace b3 {

void SetUpRelaxingPlay(TournamentSettings& settings) {
  settings.isTournament = 0;
  settings.playerCount = 1;
}

}  // namespace b3

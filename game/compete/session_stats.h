#pragma once

// A player's session statistics: the screen (during the session from the hole, and for every
// player after it) and the transcript file with the same content.

#include <string>
#include <vector>

#include "game/core/game_shell.h"
#include "game/data/character.h"
#include "game/data/items.h"
#include "game/data/session_record.h"
#include "game/data/species.h"
#include "game/data/world.h"

namespace b3 {

// What the statistics of one player read.
struct SessionStatsSource {
  const CharacterRecord& character;
  const SessionRecord& session;
  const World& world;
  int sessionHours = 2;
  const BaseSpeciesTable& species;
  const ItemTable& items;
};

inline constexpr const char* kSessionStatsHeader =
    "T   Species                           Length Weight Points Hole                             LT "
    "Bait/Lure";

// The lines of the statistics screen, in order.
std::vector<std::string> SessionStatsLines(const SessionStatsSource& source);

// The text of the transcript file.
std::string TranscriptText(const SessionStatsSource& source);

// Results of SaveTranscript.
enum class TranscriptResult : int { kSaved = 0, kNotSaved = 1 };

// Asks where to save the transcript ("Save Transcript File As") and writes it there.
TranscriptResult SaveTranscript(GameShell& shell, const SessionStatsSource& source);

}  // namespace b3

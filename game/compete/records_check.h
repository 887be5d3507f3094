#pragma once

#include <string>

#include "game/data/character.h"
#include "game/data/records.h"
#include "game/data/session_record.h"
#include "game/data/world.h"

namespace b3 {

// The record contests of one player's session against one records set. Every broken record
// takes the player as its holder (at the current world) and adds the player's name and the
// record's line to `message` ("Ann broke a Top 50 record!\n"). Returns the number of records
// broken.
int CheckRecords(RecordsSet& set, const CharacterRecord& character, const SessionRecord& session,
                 const World& world, int sessionHours, std::string& message);

// The holder of a record set now: the character at the current world.
RecordHolder HolderOf(const CharacterRecord& character, const World& world);

// The base species (0-63) of a catch, through the world's species slot.
int BaseSpeciesOfCatch(const World& world, const CatchEntry& entry);
// The world's name of the species of a catch.
const std::string& SpeciesNameOfCatch(const World& world, const CatchEntry& entry);

// Base species 0-59 caught at least once (the non-fish catches do not count).
int SpeciesCaught(const SessionRecord& session);
// The sum of the points of the session's catches.
int SessionPoints(const SessionRecord& session);

}  // namespace b3

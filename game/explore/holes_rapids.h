#pragma once

#include <optional>

#include "game/explore/session.h"

// The map's doors into the holes and the rapids, and the way back out.
namespace b3 {

// The question at a hole tile and, on Yes, the way in. kMoveHoleClosedOnFoot when the
// angler on foot would step into water on that side of the hole.
int OfferHole(ExploreContext& ctx, ExploreSession& session, SessionRecord& player, int key);

// The cell of a hole or rapids grid an angler enters by a move with `key`.
void EntryCell(int key, bool inBoat, int* cx, int* cy);

// The player goes to hole h (the entry cell is set): how many of its fish are there, and
// the hole mode.
void EnterHole(ExploreContext& ctx, ExploreSession& session, int hole);

// Back to the map from a hole or rapids; a direction 1-4 (north, south, east, west) moves
// on at once.
void ReturnToMap(ExploreContext& ctx, ExploreSession& session, int direction);

// Whether rapids may be run by a move with `key` (down, up, left, right).
bool RapidsRunAllowed(const Rapids& rapids, int key);

// Into rapids r by a move with `key`.
void EnterRapids(ExploreContext& ctx, ExploreSession& session, int r, int key);

// One move on the rapids grid: an arrow, 'E', 'M', or 0 for a tick of the map timer.
void MoveInRapids(ExploreContext& ctx, ExploreSession& session, int key);

// The fish a hole holds when the angler arrives: its capacity, no more than the fish left
// for this character, fewer when a running motor (its horsepower given) scares them.
int FishPresent(int capacity, int fishLeft, std::optional<float> runningHorsepower);

}  // namespace b3

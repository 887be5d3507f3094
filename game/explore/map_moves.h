#pragma once

#include "game/explore/session.h"
#include "game/explore/terrain_kinds.h"

// Moving on the world map: on foot or by boat, with the time each move costs, currents
// that carry a boat, boarding and leaving boats, holes, rapids, hazards and the tiles that
// cost the angler his tackle.
namespace b3 {

// A boat is left only onto still water's edge, and in a tournament only where the rules allow
// it: true (with the refusal shown) when it may not be left here.
bool RefuseLeavingBoat(ExploreContext& ctx, ExploreSession& session, int kind);

// The results of MoveOnMap.
constexpr int kMoveDone = 0;
constexpr int kMoveEndedTurn = 1;          // the session or the turn ended
constexpr int kMoveHoleClosedOnFoot = 38;  // a hole could not be entered from that side

// At session start: the pictures of the objects and the angler, and the terrains a boat
// leaves behind or is put back as.
void PrepareMapForNavigation(ExploreContext& ctx, ExploreSession& session);

// One move of the current player: an arrow key (37-40), 'E' (69), 'M' (77), or 0 for a
// tick of the map timer (the current carries a boat).
int MoveOnMap(ExploreContext& ctx, ExploreSession& session, int key);

// The minutes of a move, before the world's time scale: `baseTime` of the destination's
// terrain of kind `kind`, with `speedDivisor` the running motor's (0 without one).
float MoveMinutes(float baseTime, int kind, bool inBoat, float speedDivisor, int key);

// The current's pull on a boat for one tick: the in-tile position moves along the flow;
// when it leaves the tile the result is the arrow key of that direction, else 0.
// `slowStep` and `fastStep` are the fractions of a tile per tick.
int DriftKey(SessionRecord& player, int kind, float slowStep, float fastStep);

// The walking or rowing picture of a move with an arrow key.
void SetMovingSprite(SessionRecord& player, int key);

// The kind that rules the player's map cell or a destination now.
int MapKindAt(ExploreContext& ctx, int x, int y);

// The parked boat on (x, y), if any: its index in the object list, else -1.
int ParkedBoatAt(const ExploreSession& session, int x, int y);

// The first tile byte that shows terrain `wantedKind` under `palette` (a world palette or,
// without one, the built-in byte); -1 when none does.
int TileByteFor(const ExploreContext& ctx, const ExploreSession& session, int palette, int wantedKind);

}  // namespace b3

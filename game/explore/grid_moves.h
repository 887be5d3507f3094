#pragma once

#include <functional>

#include "game/explore/session.h"

// Moving on the 10 x 10 grid of a hole or of rapids: a step is a map move on the grid's
// cells (the same checks, boats and motors) for a tenth of the map's time.
namespace b3 {

// What the hole and the rapids do differently.
struct GridMoveRules {
  GridSpot& grid;  // the hole's or the rapids' cells and palette
  // A step over the grid's edge (direction 1 north, 2 south, 3 east, 4 west); empty: the
  // edge stops the angler without a word.
  std::function<void(int direction)> overEdge;
  // A hazard cell was run into (its kind): the move is undone, an incident may follow.
  std::function<void(int kind)> hazard;
  // Any other cell was entered (its kind): things may get lost there.
  std::function<void(int kind)> entered;
};

// The kind that grid cell (cx, cy) of `spot` shows now.
int GridKind(ExploreContext& ctx, const GridSpot& spot, int cx, int cy);

// An arrow (37-40), 'E' (69) or 'M' (77) of the current player on the grid he stands on
// (session.gridX, session.gridY).
void MoveOnGrid(ExploreContext& ctx, ExploreSession& session, int key, const GridMoveRules& rules);

}  // namespace b3

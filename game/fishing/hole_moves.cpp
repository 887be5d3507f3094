/*
 * Runs one map-style grid move on the hole's own grid. The visit's position and status line are
 * swapped into the map's session for the move and copied back afterwards, so the map keeps its own
 * status text.
 */
#include "game/fishing/hole_moves.h"

#include <utility>

#include "game/explore/grid_moves.h"
#include "game/fishing/hole_visit.h"
#include "game/fishing/losses.h"

namespace b3 {

void HoleMove(FishingContext& fishing, ExploreContext& ctx, ExploreSession& session, int key) {
  HoleVisit& visit = fishing.visit;
  // A visit whose hole index is outside the world's holes does nothing.
  if (visit.hole < 0 || static_cast<size_t>(visit.hole) >= ctx.world.holes.size()) return;
  SessionRecord& player = session.Player(ctx.shell.CurrentPlayer());
  // The hole's status line stands in for the map's while the angler moves here.
  const std::string mapText = std::exchange(session.view.statusText, visit.status);
  LossContext losses{fishing.shell,
                     fishing.random,
                     fishing.catalogue.items,
                     fishing.character,
                     player,
                     [&](int number) { PlayTableSound(ctx, session, static_cast<GameSound>(number)); },
                     &session.view.statusText};
  // The grid's edge stops the angler at a hole.
  const GridMoveRules rules{
      .grid = ctx.world.holes[static_cast<size_t>(visit.hole)],
      .overEdge = nullptr,
      .hazard = [&](int kind) { Incident(losses, kind); },
      .entered = [&](int kind) { ItemLossCheck(losses, kind); },
  };
  // MoveOnGrid works on the session's hole and position, so these must hold the visit's values
  // first.
  session.currentHole = visit.hole;
  session.gridX = visit.column, session.gridY = visit.row;
  MoveOnGrid(ctx, session, key, rules);
  // The move may change the column and row; the visit takes them back.
  visit.column = session.gridX, visit.row = session.gridY;
  visit.status = std::exchange(session.view.statusText, mapText);
  fishing.shell.Invalidate(false);
}

}  // namespace b3

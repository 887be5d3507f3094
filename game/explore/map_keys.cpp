/*
 * Routes keys and map-timer ticks to the map and rapids rules, and handles the walk in from the
 * takeout point, the first map paint, the coordinate display and closing the session. Map keys are
 * ignored while the takeout walk runs; instead the timer feeds the walk one step at a time until
 * the path is used up.
 */
#include "game/explore/map_keys.h"

#include "game/base/format.h"
#include "game/base/game_modes.h"
#include "game/data/items.h"
#include "game/explore/holes_rapids.h"
#include "game/explore/map_moves.h"
#include "game/explore/map_view.h"

namespace b3 {

namespace {

constexpr int kOutsideWorldHelp = 161;

// One step of the walk in from the takeout point: a map move that costs no time and asks
// no questions. A step that is no arrow key is skipped.
void TakeoutStep(ExploreContext& ctx, ExploreSession& session) {
  const auto& path = ctx.world.takeoutPath;
  // Each call makes at most one move; codes that are not arrow keys are consumed and skipped on
  // the way.
  while (session.takeoutStep < path.size()) {
    const int code = path[session.takeoutStep++];
    if (!IsArrowKey(code)) continue;
    MoveOnMap(ctx, session, code);
    break;
  }
  // The walk ends with one chime, because clearing takeoutWalk stops this branch from running
  // again.
  if (session.takeoutStep >= path.size() && session.takeoutWalk) {
    session.takeoutWalk = false;
    PlayTableSound(ctx, session, GameSound::kChime);
  }
}

}  // namespace

void KeyOnMap(ExploreContext& ctx, ExploreSession& session, const KeyEvent& key) {
  const GameMode mode = ctx.shell.GameMode();
  // Keys are ignored once the session has stopped, during the takeout walk, and in any mode
  // outside the map key modes.
  if (!session.running || session.takeoutWalk || !mode::kMapKeyModes.Contains(mode)) return;
  switch (key.key) {
    case key::kLeft:
    case key::kUp:
    case key::kRight:
    case key::kDown: MoveOnMap(ctx, session, key.key); break;
    case 'E': MoveOnMap(ctx, session, kKeyEnterExit); break;
    case 'M': MoveOnMap(ctx, session, kKeyMotor); break;
    case key::kSpace: ShowCoordinates(ctx, session); break;
    // Both 'D' and kF1 + 8 end the current player's session.
    case 'D':
    case key::kF1 + 8: EndSessionForPlayer(ctx, session); break;
    case key::kF1: ctx.shell.ShowHelpDialog(kOutsideWorldHelp); break;
    default: break;
  }
}

// In rapids only moves are accepted; there is no help, coordinates or session end here.
void KeyInRapids(ExploreContext& ctx, ExploreSession& session, const KeyEvent& key) {
  if (!session.running) return;
  switch (key.key) {
    case key::kLeft:
    case key::kUp:
    case key::kRight:
    case key::kDown: MoveInRapids(ctx, session, key.key); break;
    case 'E': MoveInRapids(ctx, session, kKeyEnterExit); break;
    case 'M': MoveInRapids(ctx, session, kKeyMotor); break;
    default: break;
  }
}

void OnMapTimer(ExploreContext& ctx, ExploreSession& session) {
  if (!session.running) return;
  // On the map and in rapids the tick walks or drifts; at a hole and after the cast only the
  // pictures of the grid move on.
  const GameMode mode = ctx.shell.GameMode();
  if (mode::kMapKeyModes.Contains(mode)) {
    if (session.takeoutWalk) {
      TakeoutStep(ctx, session);
    } else {
      MoveOnMap(ctx, session, 0);
    }
  } else if (mode::IsRapidsMode(mode)) {
    MoveInRapids(ctx, session, 0);
  }
  // If the tick ended the session, the view is not refreshed, so the session-ended paint can take
  // over.
  if (ctx.shell.GameMode() == mode::kSessionEnded) return;
  RefreshView(ctx, session);
}

void PrepareFirstMapPaint(ExploreContext& ctx, ExploreSession& session) {
  // The mapTimerRunning guard makes this happen once per session, on the first paint.
  if (!session.running || session.mapTimerRunning) return;
  BuildTilePictures(ctx.world.terrain, session.worldTiles);
  session.worldPicturesMade = true;
  ctx.host().SetTimer(kMapTimer, kMapTimerPeriodMs);
  session.mapTimerRunning = true;
}

void ShowCoordinates(ExploreContext& ctx, const ExploreSession& session) {
  const int current = ctx.shell.CurrentPlayer();
  const CharacterRecord* c = ctx.characters[static_cast<size_t>(current)];
  // The coordinates are shown only if the character has at least one coordinate finder.
  if (!c || c->inventory[kCoordinateFinderItem] < 1) {
    ctx.shell.Message("You don't have a coordinate finder!");
    return;
  }
  const SessionRecord& player = session.players[static_cast<size_t>(current)];
  ctx.shell.Message(Format("%s%d%s%d", "X: ", player.x, "   Y: ", player.y));
}

void CloseSession(ExploreContext& ctx, ExploreSession& session) {
  // Clearing running first makes later paints and ticks stop before the close hook runs.
  session.running = false;
  session.worldTiles = TilePictures{};
  session.worldPicturesMade = false;
  session.objects.clear();
  session.markers.clear();
  if (ctx.hooks.closeSession) ctx.hooks.closeSession();
}

}  // namespace b3

/*
 * Moves the current player one step on the 10 x 10 grid of a hole or of rapids, using the same
 * terrain lookup, boarding, motor, time and hazard rules as the map. MoveOnGrid charges the time
 * before it checks whether the step is allowed, so a refused step still costs time. GridMoveRules
 * lets the caller decide what happens at the grid's edge, on a hazard cell and on any other cell
 * that is entered.
 */
#include "game/explore/grid_moves.h"

#include "game/explore/map_moves.h"
#include "game/explore/map_view.h"
#include "game/explore/motors.h"
#include "game/explore/terrain_kinds.h"
#include "game/explore/terrain_lookup.h"

namespace b3 {

namespace {

// When the palette has no byte for the wanted kind (TileByteFor gives a negative value), the cell
// is left unchanged.
void ReplaceGridCell(ExploreContext& ctx, ExploreSession& session, GridSpot& grid, int wantedKind) {
  const int byte = TileByteFor(ctx, session, grid.palette, wantedKind);
  if (byte >= 0)
    grid.cells[static_cast<size_t>(GridSpot::CellIndex(session.gridX, session.gridY))] =
        static_cast<uint8_t>(byte);
}

// 'E' on a grid: a boat left on still water stays there as a moored boat of the grid, and
// boarding one leaves its empty mooring.
void BoardOrLeaveOnGrid(ExploreContext& ctx, ExploreSession& session, SessionRecord& player, GridSpot& grid,
                        int kind) {
  session.view.statusText = "Enter/Exit";
  // In a boat: if leaving is allowed, the player's cell becomes the mooring for this boat type and
  // the player goes back to the on-foot sprite.
  if (player.boatType != 0) {
    if (RefuseLeavingBoat(ctx, session, kind)) return;
    ReplaceGridCell(ctx, session, grid, MooringOfBoatType(player.boatType));
    player.boatType = 0;
    player.sprite = 1;
    return;
  }
  // On foot, only a mooring kind yields a boat; the cell is then replaced by that mooring's empty
  // form.
  const int boatType = BoatTypeOfMooring(kind);
  if (boatType == 0) return Refuse(ctx, session);
  player.boatType = static_cast<uint8_t>(boatType);
  player.sprite = 2;
  ReplaceGridCell(ctx, session, grid, EmptyMooringOf(kind));
}

}  // namespace

// The frame counter comes from the host's clock, so an animated cell reports the kind of the frame
// it shows right now.
int GridKind(ExploreContext& ctx, const GridSpot& spot, int cx, int cy) {
  const int frame = FrameCounter(ctx.host().Milliseconds());
  return KindAt(ctx.world, ctx.standard, GridTerrainCode(ctx.world, spot, cx, cy), frame);
}

void MoveOnGrid(ExploreContext& ctx, ExploreSession& session, int key, const GridMoveRules& rules) {
  SessionRecord& player = session.Player(ctx.shell.CurrentPlayer());
  const int here = GridKind(ctx, rules.grid, session.gridX, session.gridY);
  int toX = session.gridX, toY = session.gridY;
  if (key == kKeyLeft) --toX;
  if (key == kKeyUp) --toY;
  if (key == kKeyRight) ++toX;
  if (key == kKeyDown) ++toY;
  // The edge test runs before any time is charged, so stepping off the grid costs nothing. For
  // example, toX of 10 gives direction 3 (east).
  if (toX < 0 || toY < 0 || toX > 9 || toY > 9) {
    const int direction = toX < 0 ? 4 : toY < 0 ? 1 : toY > 9 ? 2 : 3;
    if (rules.overEdge) rules.overEdge(direction);
    return;
  }
  // 'E' and 'M' leave toX and toY unchanged, so the kind and the time charged below are those of
  // the cell the player is on.
  if (key == kKeyEnterExit) BoardOrLeaveOnGrid(ctx, session, player, rules.grid, here);
  if (key == kKeyMotor) SwitchMotor(ctx, session);
  // A tenth of the map's time, refused or not; 'E' and 'M' pay for the cell they are on.
  const int kind = GridKind(ctx, rules.grid, toX, toY);
  const TerrainType* type =
      TerrainOf(ctx.world, ctx.standard, GridTerrainCode(ctx.world, rules.grid, toX, toY));
  const float base = type ? type->moveTime : 0.0f;
  const bool boat = player.boatType != 0;
  ChargeTime(player, 0.1f * MoveMinutes(base, kind, boat, RunningSpeedDivisor(ctx, player), key) *
                         ctx.world.timeScale);
  MotorBreakdownCheck(ctx, session, player);
  // Running out of time ends the session before the step is checked.
  if (player.timeLeft < 0.0f) {
    EndSessionByTime(ctx, session);
    return;
  }
  if (!IsArrowKey(key)) {
    RefreshView(ctx, session);
    return;
  }
  // The target must be enterable on foot or by boat, and neither the side being left nor the
  // facing side of the target may be closed.
  const bool enterOK = (boat ? EnterableByBoat(kind) : EnterableOnFoot(kind)) &&
                       !SideClosed(here, SideOfKey(key), boat) &&
                       !SideClosed(kind, Opposite(SideOfKey(key)), boat);
  if (!enterOK) {
    Refuse(ctx, session);
    return;
  }
  const int fromX = session.gridX, fromY = session.gridY;
  session.gridX = toX, session.gridY = toY;
  static constexpr const char* kTexts[4] = {"West", "North", "East", "South"};
  // The arrow keys are consecutive from kKeyLeft, so key - kKeyLeft indexes West, North, East,
  // South.
  session.view.statusText = kTexts[key - kKeyLeft];
  SetMovingSprite(player, key);
  RefreshView(ctx, session);
  // On a hazard the move is drawn first, then undone and drawn again at the cell it came from.
  if (HazardClass(kind) != 0) {
    session.view.statusText = "You run up on an hazard!";
    PlayTableSound(ctx, session, GameSound::kHazard);
    DamageMotor(ctx, session, player);
    if (rules.hazard) rules.hazard(kind);
    session.gridX = fromX, session.gridY = fromY;
    RefreshView(ctx, session);
    return;
  }
  if (rules.entered) rules.entered(kind);
}

}  // namespace b3

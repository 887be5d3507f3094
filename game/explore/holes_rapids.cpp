/*
 * Handles the ways into and out of holes and rapids from the map. OfferHole asks whether to fish,
 * picks the entry cell and calls EnterHole. EnterHole switches the mode, works out the fish
 * present with FishPresent, tells the stockHole hook and stores the count in the character's hole
 * counter. ReturnToMap clears the current hole and rapids and may carry on a map move.
 * MoveInRapids runs the rapids grid through MoveOnGrid, where crossing an edge returns to the map,
 * a hazard reports an incident and any other cell runs the loss check.
 */
#include "game/explore/holes_rapids.h"

#include <algorithm>
#include <optional>

#include "game/base/game_modes.h"
#include "game/explore/grid_moves.h"
#include "game/explore/map_moves.h"
#include "game/explore/map_view.h"
#include "game/explore/motors.h"
#include "game/explore/terrain_kinds.h"
#include "game/explore/terrain_lookup.h"

namespace b3 {

namespace {

// Directions of ReturnToMap and the map keys they move with.
constexpr int kDirectionKeys[5] = {0, kKeyUp, kKeyDown, kKeyRight, kKeyLeft};

// The horsepower of the running motor; none when no motor runs (a 0.5 HP trolling motor runs
// all the same and is heard by the fish).
std::optional<float> RunningHorsepower(const ExploreContext& ctx, const SessionRecord& player) {
  // Motor values from 100 upward index the motor table; any value below 100 or past kMotorCount
  // counts as no running motor.
  if (player.motor < 100 || player.motor - 100 >= kMotorCount) return std::nullopt;
  return ctx.catalogue.tackle.motors[static_cast<size_t>(player.motor - 100)].horsepower;
}

}  // namespace

// Example: capacity 6 and 4 fish left give 4. A running 50 HP motor halves that to 2; 2 HP gives
// 3; 150 HP gives 0. Horsepower is truncated first, so 0.5 HP becomes 0 and takes one fish away.
int FishPresent(int capacity, int fishLeft, std::optional<float> runningHorsepower) {
  int n = std::min(capacity, fishLeft);
  if (runningHorsepower) {
    const int horsepower = static_cast<int>(*runningHorsepower);
    if (horsepower >= 101)
      n = 0;
    else if (horsepower >= 4)
      n = static_cast<int>(static_cast<float>(n) * 0.5f);
    else
      n -= 1;
  }
  return std::max(n, 0);
}

// In a boat the angler always starts at the centre cell (4, 4). On foot he comes in on the
// opposite edge: moving left enters at column 9, row 4. Any other key gives (0, 0).
void EntryCell(int key, bool inBoat, int* cx, int* cy) {
  if (inBoat) {
    *cx = 4, *cy = 4;
    return;
  }
  switch (key) {
    case kKeyLeft: *cx = 9, *cy = 4; break;
    case kKeyUp: *cx = 4, *cy = 9; break;
    case kKeyRight: *cx = 0, *cy = 4; break;
    case kKeyDown: *cx = 4, *cy = 0; break;
    default: *cx = 0, *cy = 0; break;
  }
}

int OfferHole(ExploreContext& ctx, ExploreSession& session, SessionRecord& player, int key) {
  const int h = HoleAt(ctx.world, player.x, player.y);
  if (h < 0) {
    ctx.shell.Message("No hole at this spot!");
    return kMoveDone;
  }
  const Hole& hole = ctx.world.holes[static_cast<size_t>(h)];
  if (ctx.shell.Message("You are at the following hole:\n" + hole.name + "\n" + "Want to fish here now?",
                        MsgButtons::kYesNo) != MsgAnswer::kYes)
    return kMoveDone;
  int cx = 0, cy = 0;
  EntryCell(key, player.boatType != 0, &cx, &cy);
  // Only the on-foot entry is checked; a boat starts at the centre whatever the entry cell holds.
  if (player.boatType == 0 && IsWaterForWalkers(GridKind(ctx, hole, cx, cy))) {
    ctx.shell.Message("You can't enter that hole from that direction on foot!");
    return kMoveHoleClosedOnFoot;
  }
  session.gridX = cx, session.gridY = cy;
  EnterHole(ctx, session, h);
  return kMoveDone;
}

void EnterHole(ExploreContext& ctx, ExploreSession& session, int hole) {
  if (hole < 0 || static_cast<size_t>(hole) >= ctx.world.holes.size()) return;
  const int current = ctx.shell.CurrentPlayer();
  SessionRecord& player = session.Player(current);
  // The busy notice is shown and hidden at once.
  ctx.host().ShowBusy("One moment...");
  ctx.host().HideBusy();
  ctx.shell.SetGameMode(mode::Hole(hole));
  player.playerMode = mode::Hole(hole);
  session.currentHole = hole;
  CharacterRecord* character = ctx.characters[static_cast<size_t>(current)];
  const int counter = HoleCounterIndex(ctx.world.holeBase, hole);
  // With no character, or with a counter outside the character's counters, fishLeft is 0.
  // FishPresent then gives 0, and nothing is written back.
  const int fishLeft = character && counter >= 0 && counter < static_cast<int>(CharacterRecord::kHoleCounters)
                           ? character->holeFish[static_cast<size_t>(counter)]
                           : 0;
  const Hole& h = ctx.world.holes[static_cast<size_t>(hole)];
  const int n = FishPresent(h.capacity, fishLeft, RunningHorsepower(ctx, player));
  // The hook is told the count before the character's counter is overwritten with it.
  if (ctx.hooks.stockHole) ctx.hooks.stockHole(hole, n);
  if (character && counter >= 0 && counter < static_cast<int>(CharacterRecord::kHoleCounters))
    character->holeFish[static_cast<size_t>(counter)] = static_cast<int8_t>(n);
  RefreshView(ctx, session);
  ctx.shell.Invalidate();
}

void ReturnToMap(ExploreContext& ctx, ExploreSession& session, int direction) {
  const int current = ctx.shell.CurrentPlayer();
  ctx.shell.SetGameMode(mode::Map(current));
  session.Player(current).playerMode = mode::Map(current);
  session.currentHole = -1;
  session.currentRapids = -1;
  RefreshView(ctx, session);
  ctx.shell.Invalidate();
  // Direction 0 stays on the map cell. Directions 1 to 4 are turned into map keys through
  // kDirectionKeys.
  if (direction >= 1 && direction <= 4) MoveOnMap(ctx, session, kDirectionKeys[direction]);
}

// The run flags are ordered down, up, left, right.
bool RapidsRunAllowed(const Rapids& rapids, int key) {
  switch (key) {
    case kKeyDown: return rapids.runFlags[0] != 0;
    case kKeyUp: return rapids.runFlags[1] != 0;
    case kKeyLeft: return rapids.runFlags[2] != 0;
    case kKeyRight: return rapids.runFlags[3] != 0;
    default: return false;
  }
}

void EnterRapids(ExploreContext& ctx, ExploreSession& session, int r, int key) {
  const int current = ctx.shell.CurrentPlayer();
  SessionRecord& player = session.Player(current);
  int cx = 0, cy = 0;
  // EntryCell is called with inBoat set to false even though the boat is on the water, so the
  // entry cell depends on the side that was crossed.
  EntryCell(key, false, &cx, &cy);  // the boat comes in over the edge it crossed
  session.gridX = cx, session.gridY = cy;
  session.currentRapids = r;
  player.fracX = player.fracY = 0.5f;
  ctx.shell.SetGameMode(mode::Rapids(r));
  player.playerMode = mode::Rapids(r);
  RefreshView(ctx, session);
  ctx.shell.Invalidate();
}

void MoveInRapids(ExploreContext& ctx, ExploreSession& session, int key) {
  if (session.currentRapids < 0 || static_cast<size_t>(session.currentRapids) >= ctx.world.rapids.size())
    return;
  Rapids& rapids = ctx.world.rapids[static_cast<size_t>(session.currentRapids)];
  SessionRecord& player = session.Player(ctx.shell.CurrentPlayer());
  // A timer tick (key 0) only moves a player who is in a boat, by drifting; when DriftKey gives 0,
  // nothing happens.
  if (key == 0) {
    const int here = GridKind(ctx, rapids, session.gridX, session.gridY);
    if (player.boatType != 0) key = DriftKey(player, here, 1.0f / 16.0f, 1.0f / 8.0f);
    if (key == 0) return;
  }
  const GridMoveRules rules{
      .grid = rapids,
      // Over the edge of the grid: back on the map, moving on in that direction.
      .overEdge =
          [&](int direction) {
            // Sounds are stopped before the mode changes back to the map.
            ctx.host().StopSounds();
            ReturnToMap(ctx, session, direction);
          },
      .hazard =
          [&](int kind) {
            if (ctx.hooks.incident) ctx.hooks.incident(HazardClass(kind));
          },
      .entered =
          [&](int kind) {
            if (ctx.hooks.itemLossCheck) ctx.hooks.itemLossCheck(kind);
          },
  };
  MoveOnGrid(ctx, session, key, rules);
  // Every move shows at once, a refused one too: its "Can't", the minutes it cost and the clock.
  if (mode::IsRapidsMode(ctx.shell.GameMode())) RefreshView(ctx, session);
}

}  // namespace b3

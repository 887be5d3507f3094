/*
 * Moves the current player on the world map, one key or timer tick at a time, on foot or by boat.
 * MoveOnMap reads the kind of the current and target cells, charges the move's minutes through
 * MoveMinutes, ends the session or turn when time runs short, and then either refuses the step or
 * places the player and hands the new tile to DestinationEffects. Boats left on the map become
 * entries in session.objects, which ParkedBoatAt and BoardOrLeave share. PrepareMapForNavigation
 * must run first: it fills the object pictures and the boatTerrains codes that TileByteFor reads
 * when a mooring is emptied.
 */
#include "game/explore/map_moves.h"

#include <cstdlib>
#include <string>

#include "game/explore/holes_rapids.h"
#include "game/explore/map_view.h"
#include "game/explore/motors.h"
#include "game/explore/terrain_lookup.h"

namespace b3 {

namespace {

// Default picture codes for the 32 object slots, one per slot, used until a world terrain type
// takes a slot over.
constexpr int kObjectPictureBase = kStandardCodeBase + 256;

// Maps kinds 26, 27 and 28 to slots 0-2 and kinds 33, 34 and 35 to slots 3-5 of boatTerrains, for
// example 34 - 30 = 4.
int BoatTerrainSlot(int kind) { return kind <= 28 ? kind - 26 : kind - 30; }

// Any key other than up, down or left reads as "East", so callers pass arrow keys only.
const char* DirectionText(int key) {
  switch (key) {
    case kKeyUp: return "North";
    case kKeyDown: return "South";
    case kKeyLeft: return "West";
    default: return "East";
  }
}

// A key that is not an arrow leaves the target on (x, y), so 'E', 'M' and an idle tick resolve to
// the player's own cell.
void Destination(int key, int x, int y, int* dx, int* dy) {
  *dx = x, *dy = y;
  if (key == kKeyLeft) --*dx;
  if (key == kKeyUp) --*dy;
  if (key == kKeyRight) ++*dx;
  if (key == kKeyDown) ++*dy;
}

}  // namespace

// The still-water test comes first, so the tournament message only shows where leaving would
// otherwise be allowed.
bool RefuseLeavingBoat(ExploreContext& ctx, ExploreSession& session, int kind) {
  if (!IsStillWater(kind)) {
    Refuse(ctx, session);
    return true;
  }
  if (ctx.Tournament() && !ctx.tournament.canLeaveBoat) {
    Refuse(ctx, session);
    ctx.shell.Message("Tournament forbids leaving boat!");
    return true;
  }
  return false;
}

namespace {

// 'E' on the map: step out of the boat onto still water's edge, or board a parked or
// moored boat.
void BoardOrLeave(ExploreContext& ctx, ExploreSession& session, SessionRecord& player, int kind) {
  session.view.statusText = "Enter/Exit";
  // In a boat, the boat is left behind as a map object on the player's cell, and the player goes
  // on foot.
  if (player.boatType != 0) {
    if (RefuseLeavingBoat(ctx, session, kind)) return;
    MapObject boat;
    boat.kind = player.boatType;
    boat.picture = kStandardCodeBase + player.boatType;
    boat.x = player.x;
    boat.y = player.y;
    boat.cellColumn = 7;
    boat.cellRow = 5;
    session.objects.push_back(boat);
    player.boatType = 0;
    player.sprite = 1;
    return;
  }
  // On foot, a parked boat on the cell is taken before any mooring.
  const int parked = ParkedBoatAt(session, player.x, player.y);
  if (parked >= 0) {
    MapObject& boat = session.objects[static_cast<size_t>(parked)];
    player.boatType = boat.kind;
    player.sprite = 2;
    // The entry is marked rather than erased, so the indices of the other objects stay the same;
    // its kind and position keep ParkedBoatAt from matching it again.
    boat.kind = MapObject::kRemoved;
    boat.x = boat.y = MapObject::kRemovedPosition;
    return;
  }
  const int boatType = BoatTypeOfMooring(kind);
  // A kind that is no mooring gives boat type 0: nothing to board.
  if (boatType == 0) return Refuse(ctx, session);
  player.boatType = static_cast<uint8_t>(boatType);
  player.sprite = 2;
  // The mooring is empty now.
  const int index = TileIndexAt(ctx.world, player.x, player.y);
  const int area = AreaAt(ctx.world, player.x, player.y);
  // Outside the tiles or outside any area the boat is still boarded, but the tile keeps its
  // mooring picture.
  if (index < 0 || area == 0) return;
  // Areas are numbered from 1, and a negative area number uses the same palette as its positive
  // counterpart.
  const int palette = ctx.world.areas[static_cast<size_t>(std::abs(area) - 1)].palette;
  const int byte = TileByteFor(ctx, session, palette, EmptyMooringOf(kind));
  // With no byte for the empty mooring (-1), the tile is left as it was.
  if (byte >= 0) ctx.world.tiles[static_cast<size_t>(index)] = static_cast<uint8_t>(byte);
}

// What the tile just entered does: a hole, rapids, a hazard or a tile that costs tackle.
int DestinationEffects(ExploreContext& ctx, ExploreSession& session, SessionRecord& player, int kind, int key,
                       int fromX, int fromY) {
  // The player and the view have already moved onto the tile, so turning back restores both and
  // redraws.
  auto undo = [&] {
    player.x = fromX, player.y = fromY;
    session.view.viewX = fromX, session.view.viewY = fromY;
    RefreshView(ctx, session);
  };
  if (IsHole(kind)) {
    // On the walk in from the takeout, holes and rapids are crossed without effect.
    if (session.takeoutWalk) return kMoveDone;
    return OfferHole(ctx, session, player, key);
  }
  if (IsRapidsEntrance(kind)) {
    if (session.takeoutWalk) return kMoveDone;
    const int r = RapidsAt(ctx.world, player.x, player.y);
    if (r < 0) {
      ctx.shell.Message("No rapids at this spot!");
      return kMoveDone;
    }
    session.view.statusText = "Rapids!";
    // Whether a run is allowed depends on the direction of the arrow key, so going upstream is
    // refused and turned back.
    if (!RapidsRunAllowed(ctx.world.rapids[static_cast<size_t>(r)], key)) {
      Refuse(ctx, session);
      ctx.shell.Message("You can't go up rapids!");
      undo();
      return kMoveDone;
    }
    PlayTableSound(ctx, session, GameSound::kRapids, true);
    ctx.shell.Message("Press any key to run the rapids!");
    EnterRapids(ctx, session, r, key);
    return kMoveDone;
  }
  // A hazard turns the boat back before the motor is damaged, and the incident hook gets the
  // hazard class.
  if (const int hazard = HazardClass(kind); hazard != 0) {
    PlayTableSound(ctx, session, GameSound::kHazard);
    undo();
    DamageMotor(ctx, session, player);
    if (ctx.hooks.incident) ctx.hooks.incident(hazard);
    return kMoveDone;
  }
  // Every other tile only goes through the tackle-loss check.
  if (ctx.hooks.itemLossCheck) ctx.hooks.itemLossCheck(kind);
  return kMoveDone;
}

}  // namespace

void PrepareMapForNavigation(ExploreContext& ctx, ExploreSession& session) {
  session.objects.clear();
  for (int i = 0; i < 32; ++i) session.objectPictures[static_cast<size_t>(i)] = kObjectPictureBase + i;
  std::array<bool, 32> fromWorld{};
  const auto& types = ctx.world.terrain.types;
  for (size_t t = 0; t < types.size(); ++t) {
    // Only types with a negative move time and at least one frame are object pictures; the rest
    // are map terrain.
    if (types[t].moveTime >= 0.0f || types[t].frames.empty()) continue;
    const int kind = types[t].frames[0].kind;
    int entry = 0;
    switch (kind) {
      case 26: entry = 3; break;
      case 27: entry = 5; break;
      case 28: entry = 4; break;
      case 97: entry = 12; break;
      case 98: entry = 2; break;
      case 99: entry = 6; break;
      case 100: entry = 1; break;
      default: entry = kind < 26 ? kind : 0; break;
    }
    // When two types map to the same slot, the later one wins.
    session.objectPictures[static_cast<size_t>(entry)] = static_cast<int32_t>(t);
    fromWorld[static_cast<size_t>(entry)] = true;
  }
  // A world that draws its own boat or angler rows and walks with it too.
  for (int i = 7; i <= 10; ++i)
    if (!fromWorld[static_cast<size_t>(i)] && fromWorld[2])
      session.objectPictures[static_cast<size_t>(i)] = session.objectPictures[2];
  // Walking rows 13-16 fall back to the world's angler picture in slot 1, the same way rowing rows
  // 7-10 fall back to slot 2.
  for (int i = 13; i <= 16; ++i)
    if (!fromWorld[static_cast<size_t>(i)] && fromWorld[1])
      session.objectPictures[static_cast<size_t>(i)] = session.objectPictures[1];
  // Each of these boat and mooring kinds starts with its built-in code, and the last world terrain
  // of that kind replaces it.
  for (int kind : {26, 27, 28, 33, 34, 35}) {
    int32_t code = kStandardCodeBase + kind;
    for (size_t t = 0; t < types.size(); ++t)
      if (types[t].moveTime >= 0.0f && !types[t].frames.empty() && types[t].frames[0].kind == kind)
        code = static_cast<int32_t>(t);
    session.boatTerrains[static_cast<size_t>(BoatTerrainSlot(kind))] = code;
  }
}

int TileByteFor(const ExploreContext& ctx, const ExploreSession& session, int palette, int wantedKind) {
  const auto& palettes = ctx.world.terrain.palettes;
  // Without a world palette, the tile byte is the kind number itself.
  if (palette < 0 || static_cast<size_t>(palette) >= palettes.size()) return wantedKind;
  const int32_t wanted = session.boatTerrains[static_cast<size_t>(BoatTerrainSlot(wantedKind))];
  const auto& entries = palettes[static_cast<size_t>(palette)].entries;
  // The palette is read as 256 entries; the first one that matches either the world's code for the
  // kind or a built-in type of that kind is returned.
  for (int b = 0; b < 256; ++b) {
    const int32_t code = entries[static_cast<size_t>(b)];
    if (code == wanted) return b;
    if (code >= 0 && code < kStandardCodeBase) {
      const TerrainType* t = TerrainOf(ctx.world, ctx.standard, code);
      if (t && !t->frames.empty() && t->frames[0].kind == wantedKind) return b;
    }
  }
  return -1;
}

void SetMovingSprite(SessionRecord& player, int key) {
  // Walking 13/14/16/15 and rowing 7/8/9/10 north, south, west, east; a motor boat keeps its picture.
  const bool inBoat = player.boatType != 0;
  // While a motor runs in a boat, the sprite is left unchanged.
  if (inBoat && player.motor != 0) return;
  switch (key) {
    case kKeyUp: player.sprite = inBoat ? 7 : 13; break;
    case kKeyDown: player.sprite = inBoat ? 8 : 14; break;
    case kKeyLeft: player.sprite = inBoat ? 9 : 16; break;
    default: player.sprite = inBoat ? 10 : 15; break;
  }
}

int MapKindAt(ExploreContext& ctx, int x, int y) {
  // The frame counter comes from the clock, so animated terrain can report different kinds at
  // different times.
  const int frame = FrameCounter(ctx.host().Milliseconds());
  return KindAt(ctx.world, ctx.standard, MapTerrainCode(ctx.world, x, y), frame);
}

int ParkedBoatAt(const ExploreSession& session, int x, int y) {
  for (size_t i = 0; i < session.objects.size(); ++i) {
    const MapObject& o = session.objects[i];
    // Only kinds 3-5 count as parked boats.
    if (o.kind >= 3 && o.kind <= 5 && o.x == x && o.y == y) return static_cast<int>(i);
  }
  return -1;
}

float MoveMinutes(float baseTime, int kind, bool inBoat, float speedDivisor, int key) {
  // On foot, only kind 198 costs extra (×8); a motor divisor applies only in a boat.
  if (!inBoat) return kind == 198 ? 8.0f * baseTime : baseTime;
  float t = baseTime;
  if (speedDivisor > 0.0f) t /= speedDivisor;
  if (kind == 197) return t * 8.0f;
  if (!IsCurrent(kind) || !IsArrowKey(key)) return t;
  const Side flow = FlowOf(kind), move = SideOfKey(key);
  // For example, a base of 2 on fast kind 50 flowing east, moving right, gives 2 × 0.25 = 0.5.
  // Kind 48 counts as fast against the flow (×4) but as slow with it (×0.5).
  if (move == Opposite(flow)) return t * (kind < 48 ? 2.0f : 4.0f);
  if (move == flow) return t * (kind <= 48 ? 0.5f : 0.25f);
  return t;
}

int DriftKey(SessionRecord& player, int kind, float slowStep, float fastStep) {
  if (!IsCurrent(kind)) return 0;
  const float step = IsFastCurrent(kind) ? fastStep : slowStep;
  const Side flow = FlowOf(kind);
  const bool alongX = flow == Side::kEast || flow == Side::kWest;
  float& f = alongX ? player.fracX : player.fracY;
  // For example, on slow water the position starts at 0.5 and gains 1/64 per tick, so it reaches
  // 1.0 on tick 32 and yields an arrow key.
  f += (flow == Side::kEast || flow == Side::kSouth) ? step : -step;
  if (f >= 0.0f && f < 1.0f) return 0;
  const bool forward = f >= 1.0f;
  // The position restarts in the middle of the new tile, on the flow's axis only.
  f = 0.5f;
  if (alongX) return forward ? kKeyRight : kKeyLeft;
  return forward ? kKeyDown : kKeyUp;
}

int MoveOnMap(ExploreContext& ctx, ExploreSession& session, int key) {
  SessionRecord& player = session.Player(ctx.shell.CurrentPlayer());
  const bool inBoat = player.boatType != 0;
  const int here = MapKindAt(ctx, player.x, player.y);
  // Whether the current cell's side toward the key is open is settled once, before any move, and
  // gates both drift and entry.
  const bool leaveOK = !IsArrowKey(key) || !SideClosed(here, SideOfKey(key), inBoat);
  // A tick: the current carries a boat along.
  if (key == 0) {
    // The current only carries a boat whose leaving side is open; the key it yields is then
    // handled and charged like an arrow key.
    if (leaveOK && inBoat) key = DriftKey(player, here, 1.0f / 64.0f, 1.0f / 32.0f);
    if (key == 0) return kMoveDone;
  }
  if (key == kKeyEnterExit) BoardOrLeave(ctx, session, player, here);
  if (key == kKeyMotor) SwitchMotor(ctx, session);
  // Where the move leads; a parked boat counts as a moored one.
  int toX = player.x, toY = player.y;
  Destination(key, player.x, player.y, &toX, &toY);
  int kind = MapKindAt(ctx, toX, toY);
  // A parked boat's cell counts as a moored boat, so a walker may step onto it.
  if (ParkedBoatAt(session, toX, toY) >= 0) kind = 26;
  // Every move costs time, refused or not (but not on the walk in from the takeout).
  if (!session.takeoutWalk) {
    const TerrainType* type = TerrainOf(ctx.world, ctx.standard, MapTerrainCode(ctx.world, toX, toY));
    const float base = type ? type->moveTime : 0.0f;
    const float minutes =
        MoveMinutes(base, kind, player.boatType != 0, RunningSpeedDivisor(ctx, player), key);
    ChargeTime(player, minutes * ctx.world.timeScale);
    MotorBreakdownCheck(ctx, session, player);
    ctx.host().InvalidateRect(kClockArea, true);
  }
  // Outside a tournament, running out of time ends the session before the player is moved.
  if (!ctx.Tournament() && player.timeLeft < 0.0f) {
    EndSessionByTime(ctx, session);
    return kMoveEndedTurn;
  }
  if (ctx.Tournament() && session.values.stillFishing > 1 &&
      static_cast<float>(ctx.run.turnThreshold) > player.timeLeft) {
    if (ctx.hooks.passTurn) ctx.hooks.passTurn();
    return kMoveEndedTurn;
  }
  if (!IsArrowKey(key)) {
    ctx.host().InvalidateRect(kStatusArea, true);
    return kMoveDone;
  }
  const bool boat = player.boatType != 0;
  // Entry needs the leaving side open, a kind this mode of travel can enter, and the target's
  // facing side open.
  const bool enterOK = leaveOK && (boat ? EnterableByBoat(kind) : EnterableOnFoot(kind)) &&
                       !SideClosed(kind, Opposite(SideOfKey(key)), boat);
  if (!enterOK) {
    Refuse(ctx, session);
    ctx.host().InvalidateRect(kStatusArea, true);
    return kMoveDone;
  }
  const int fromX = player.x, fromY = player.y;
  player.x = toX, player.y = toY;
  session.view.viewX = toX, session.view.viewY = toY;
  session.view.statusText = DirectionText(key);
  SetMovingSprite(player, key);
  RefreshView(ctx, session);
  const int result = DestinationEffects(ctx, session, player, kind, key, fromX, fromY);
  ctx.host().InvalidateRect(kStatusArea, true);
  return result;
}

}  // namespace b3

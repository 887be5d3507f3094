/*
 * Works out which picture each visible cell, map object and the angler shows, then paints the lit
 * part of the map or of a hole or rapids grid. RefreshView writes picture codes into session.view
 * and gives each object its cell; PaintMap and PaintRapids only read those, so a refresh must come
 * before a paint for the screen to match the session. TileLookup turns a code into a bitmap from
 * the world's set or the standard set. The lit window comes from the time of day, and everything
 * outside it is painted black.
 */
#include "game/explore/map_view.h"

#include <algorithm>

#include "game/base/format.h"
#include "game/base/game_modes.h"
#include "game/explore/terrain_lookup.h"
#include "game/platform/text.h"

namespace b3 {

namespace {

constexpr Rgb kMapGreen = MakeRgb(0, 255, 0);
constexpr int kCell = 32;
constexpr int kPlayerColumn = 7;
constexpr int kPlayerRow = 5;

// The code goes through its terrain type, so animated terrain gives a different picture for each
// frame.
int32_t CurrentPicture(ExploreContext& ctx, int32_t code, int frame) {
  return PictureOf(TerrainOf(ctx.world, ctx.standard, code), code, frame);
}

// A hole takes precedence over rapids, and an index out of range counts as none. A null result
// makes RefreshView draw the open map instead of a grid.
const GridSpot* CurrentSpot(const ExploreContext& ctx, const ExploreSession& session, GameMode mode) {
  if (mode::kHoleGridModes.Contains(mode) && session.currentHole >= 0 &&
      static_cast<size_t>(session.currentHole) < ctx.world.holes.size())
    return &ctx.world.holes[static_cast<size_t>(session.currentHole)];
  if (mode::IsRapidsMode(mode) && session.currentRapids >= 0 &&
      static_cast<size_t>(session.currentRapids) < ctx.world.rapids.size())
    return &ctx.world.rapids[static_cast<size_t>(session.currentRapids)];
  return nullptr;
}

TileLookup TilesOf(const MapScreen& screen) { return {screen.standardTiles, &screen.session.worldTiles}; }

// The mask is ANDed onto the cell first and the picture ORed on top, so the map shows through the
// picture's background. A code that lacks either bitmap draws nothing.
void DrawMasked(Surface& surface, const MapScreen& screen, int32_t code, int x, int y) {
  const TileLookup tiles = TilesOf(screen);
  const Surface* picture = tiles.Masked(code);
  const Surface* mask = tiles.Mask(code);
  if (!picture || !mask) return;
  surface.Blit(x, y, kCell, kCell, *mask, 0, 0, Rop::kAnd);
  surface.Blit(x, y, kCell, kCell, *picture, 0, 0, Rop::kOr);
}

// viewCells is indexed column first. A code with no picture leaves that cell as it already was.
void DrawCells(Surface& surface, const MapScreen& screen, const LitWindow& lit, int originX, int originY) {
  for (int c = lit.firstColumn; c <= lit.lastColumn; ++c)
    for (int r = lit.firstRow; r <= lit.lastRow; ++r)
      if (const Surface* tile = TilesOf(screen).Picture(
              screen.session.view.viewCells[static_cast<size_t>(c)][static_cast<size_t>(r)]))
        surface.Blit(originX + kCell * c, originY + kCell * r, kCell, kCell, *tile, 0, 0);
}

// Blackens the cells of a columns x rows view that lie outside the lit window.
void FillOutside(Surface& surface, const LitWindow& lit, int columns, int rows) {
  // Four bands: the full-width strips above and below the lit rows, then the parts left and right
  // of the lit columns within those rows. For hour 5 on the map ({4, 11, 3, 8}), the top band is
  // 0-96 and the bottom 288-384, with 128 px on each side.
  const int litTop = kCell * lit.firstRow, litBottom = kCell * (lit.lastRow + 1);
  surface.FillRect(0, 0, kCell * columns, litTop, 0);
  surface.FillRect(0, litBottom, kCell * columns, kCell * rows - litBottom, 0);
  surface.FillRect(0, litTop, kCell * lit.firstColumn, litBottom - litTop, 0);
  surface.FillRect(kCell * (lit.lastColumn + 1), litTop, kCell * (columns - lit.lastColumn - 1),
                   litBottom - litTop, 0);
}

}  // namespace

// Codes at or above kStandardCodeBase index the standard set after the base is subtracted, so
// kStandardCodeBase + 29 gives standard picture 29. Lower codes index the world's set, which is
// null until it is made. A negative code or an index past the list gives null.
const Surface* TileLookup::At(std::vector<Surface> TilePictures::*list, int32_t code) const {
  const TilePictures* set = code >= kStandardCodeBase ? &standard : world;
  if (!set || code < 0) return nullptr;
  const std::vector<Surface>& pictures = set->*list;
  const int64_t i = code >= kStandardCodeBase ? code - kStandardCodeBase : code;
  return i < static_cast<int64_t>(pictures.size()) ? &pictures[static_cast<size_t>(i)] : nullptr;
}

// Truncates toward zero, so 59.999 minutes left reads " 59".
std::string MinutesText(float timeLeft) { return Format("%3d", static_cast<int>(timeLeft)); }

// The hour is the whole part and the minutes come from the fraction. For 5.983, 5.983 * 60 =
// 358.98 truncates to 358, which is 58 after % 60, giving " 5:58".
std::string ClockText(float timeOfDay) {
  return Format("%2d%c%02d", static_cast<int>(timeOfDay), ':', static_cast<int>(timeOfDay * 60.0f) % 60);
}

// Full daylight (7-18) lights all 16 x 12 cells. Each hour towards night shrinks the window, down
// to columns 6-9 and rows 4-6, always around the angler's fixed cell (7, 5).
LitWindow MapLitWindow(int hour) {
  if (hour >= 7 && hour <= 18) return {0, 15, 0, 11};
  if (hour == 6 || hour == 19) return {2, 13, 1, 9};
  if (hour == 5 || hour == 20) return {4, 11, 3, 8};
  return {6, 9, 4, 6};
}

// Unlike the map, hours 6 and 19 still light the whole grid. The window is placed around the
// angler's cell and then clamped to 0-9. At night with ac = 0, the columns -1..2 become 0..2.
LitWindow GridLitWindow(int hour, int ac, int ar) {
  LitWindow w{0, 9, 0, 9};
  if (hour == 5 || hour == 20) {
    w = {ac - 3, ac + 4, ar - 2, ar + 3};
  } else if (hour < 5 || hour > 20) {
    w = {ac - 1, ac + 2, ar - 1, ar + 1};
  }
  w.firstColumn = std::clamp(w.firstColumn, 0, 9), w.lastColumn = std::clamp(w.lastColumn, 0, 9);
  w.firstRow = std::clamp(w.firstRow, 0, 9), w.lastRow = std::clamp(w.lastRow, 0, 9);
  return w;
}

void RefreshView(ExploreContext& ctx, ExploreSession& session) {
  // The animation frame comes from the host clock, so every cell refreshed in one call shows the
  // same frame.
  const int frame = FrameCounter(ctx.host().Milliseconds());
  const GameMode mode = ctx.shell.GameMode();
  MapView& view = session.view;
  if (const GridSpot* spot = CurrentSpot(ctx, session, mode)) {
    for (int c = 0; c < 10; ++c)
      for (int r = 0; r < 10; ++r)
        view.viewCells[static_cast<size_t>(c)][static_cast<size_t>(r)] =
            CurrentPicture(ctx, GridTerrainCode(ctx.world, *spot, c, r), frame);
  } else {
    // Cell (c, r) shows the map square (viewX + c - 7, viewY + r - 5), which keeps the angler at
    // column 7, row 5.
    for (int c = 0; c < 16; ++c)
      for (int r = 0; r < 12; ++r)
        view.viewCells[static_cast<size_t>(c)][static_cast<size_t>(r)] = CurrentPicture(
            ctx, MapTerrainCode(ctx.world, view.viewX + c - kPlayerColumn, view.viewY + r - kPlayerRow),
            frame);
    for (auto* list : {&session.objects, &session.markers})
      for (MapObject& o : *list) {
        // The reset means a removed object, or one outside the view, keeps cell -1, and PaintMap
        // skips it.
        o.cellColumn = o.cellRow = -1;
        if (o.kind == MapObject::kRemoved) continue;
        // x from viewX - 7 to viewX + 8 and y from viewY - 5 to viewY + 6 are exactly columns 0-15
        // and rows 0-11. With viewX = 2, an object at x = 10 lands in column 15.
        if (o.x >= view.viewX - 7 && o.x <= view.viewX + 8 && o.y >= view.viewY - 5 &&
            o.y <= view.viewY + 6) {
          o.cellColumn = o.x - view.viewX + kPlayerColumn;
          o.cellRow = o.y - view.viewY + kPlayerRow;
          o.picture = CurrentPicture(ctx, session.objectPictures[o.kind % 32], frame);
        }
      }
  }
  const SessionRecord& player = session.Player(ctx.shell.CurrentPlayer());
  view.playerPicture = CurrentPicture(ctx, session.objectPictures[player.sprite % 32], frame);
  // In mode kAfterCast the pictures are updated without invalidating the map area.
  if (mode != mode::kAfterCast) ctx.host().InvalidateRect(kMapArea, false);
}

void PaintMap(Surface& surface, const MapScreen& screen) {
  const ExploreSession& session = screen.session;
  // The player shown is screen.player, which can differ from the shell's current player.
  const SessionRecord& player = session.players[static_cast<size_t>(screen.player)];
  const float timeOfDay = TimeOfDay(session, player);
  // Only the lit window round the angler is drawn; the rest of the map is dark.
  const LitWindow lit = MapLitWindow(static_cast<int>(timeOfDay));
  FillOutside(surface, lit, 16, 12);
  DrawCells(surface, screen, lit, 0, 0);
  // Markers are drawn after objects, so they cover any object in the same cell, and the angler is
  // drawn last, over both.
  for (const auto* list : {&session.objects, &session.markers})
    for (const MapObject& o : *list)
      if (o.cellColumn >= 0 && o.cellRow >= 0)
        DrawMasked(surface, screen, o.picture, kCell * o.cellColumn, kCell * o.cellRow);
  DrawMasked(surface, screen, session.view.playerPicture, kCell * kPlayerColumn, kCell * kPlayerRow);
  const Font font = Font::CourierNew(10);
  // A shorter status text must not leave the end of a longer one standing.
  surface.FillRect(kStatusArea.x, kStatusArea.y, kMapArea.width - kStatusArea.x, kStatusArea.height, 0);
  DrawText(surface, 10, 394, session.view.statusText, font, kMapGreen);
  DrawText(surface, 0, 408, "Player: " + screen.playerName, font, kMapGreen);
  DrawText(surface, 0, 422, "World: " + screen.world.name, font, kMapGreen);
  DrawText(surface, 522, 66, "Time Left", font, kMapGreen);
  DrawText(surface, 522, 80, MinutesText(player.timeLeft), font, kMapGreen);
  DrawText(surface, 522, 94, ClockText(timeOfDay), font, kMapGreen);
}

// The grid is 10 x 10. The angler is drawn at his own grid cell rather than a fixed one. No
// objects are drawn, and the status area is not cleared first.
void PaintRapids(Surface& surface, const MapScreen& screen) {
  const ExploreSession& session = screen.session;
  const SessionRecord& player = session.players[static_cast<size_t>(screen.player)];
  const float timeOfDay = TimeOfDay(session, player);
  const LitWindow lit = GridLitWindow(static_cast<int>(timeOfDay), session.gridX, session.gridY);
  FillOutside(surface, lit, 10, 10);
  DrawCells(surface, screen, lit, 0, 0);
  DrawMasked(surface, screen, session.view.playerPicture, kCell * session.gridX, kCell * session.gridY);
  const Font font = Font::Default();
  DrawText(surface, 10, 330, session.view.statusText, font, kMapGreen);
  DrawText(surface, 410, 410, "Player: " + screen.playerName, font, kMapGreen);
  DrawText(surface, 498, 66, "Time Left", font, kMapGreen);
  DrawText(surface, 522, 80, MinutesText(player.timeLeft), font, kMapGreen);
  DrawText(surface, 522, 94, ClockText(timeOfDay), font, kMapGreen);
}

}  // namespace b3

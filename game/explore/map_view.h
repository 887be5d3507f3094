#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/explore/session.h"
#include "game/platform/surface.h"

// The map and rapids screens: which picture every visible cell, object and the angler show
// now, and drawing them.
namespace b3 {

// Recomputes the view's pictures (the map round the player, or the grid of his hole or
// rapids) and marks the map area for redrawing.
void RefreshView(ExploreContext& ctx, ExploreSession& session);

// The part of the 16 x 12 map view lit at hour `hour`: columns and rows, inclusive.
struct LitWindow {
  int firstColumn, lastColumn, firstRow, lastRow;
};
LitWindow MapLitWindow(int hour);
// The lit part of a 10 x 10 hole or rapids grid round the angler's cell.
LitWindow GridLitWindow(int hour, int column, int row);

// The pictures of a terrain or object code: the world's (below 10000, made at the session's
// first map paint) or the standard set's; null for a code neither has.
struct TileLookup {
  const TilePictures& standard;
  const TilePictures* world;  // null before the world's pictures are made

  const Surface* Picture(int32_t code) const { return At(&TilePictures::pictures, code); }
  const Surface* Masked(int32_t code) const { return At(&TilePictures::maskedPictures, code); }
  const Surface* Mask(int32_t code) const { return At(&TilePictures::masks, code); }

 private:
  const Surface* At(std::vector<Surface> TilePictures::*list, int32_t code) const;
};

// What a paint of the map or rapids screen needs: the session, the world and both sets of
// tile bitmaps (the standard set's, made once per run, and the world's, made once per
// session), the player shown and his name.
struct MapScreen {
  const ExploreSession& session;
  const World& world;
  const TilePictures& standardTiles;
  int player = 0;
  std::string playerName;
};

// The map screen (modes 1000-1100, and 7800 until the session is closed).
void PaintMap(Surface& surface, const MapScreen& screen);
// The rapids screen (modes 6000-6999).
void PaintRapids(Surface& surface, const MapScreen& screen);

// The clock texts: minutes left ("%3d") and the time of day ("%2d%c%02d").
std::string MinutesText(float timeLeft);
std::string ClockText(float timeOfDay);

}  // namespace b3

#pragma once

#include "game/core/game_shell.h"
#include "game/graphics/indexed_picture.h"

namespace b3 {

// The bitmaps of the standard terrain set ("d2.b3"), made once per program run: the first
// session start asks for them and the next paint makes them.
struct StandardTilePictures {
  TilePictures tiles;
  bool requested = false;
  bool built = false;
};

// The first session start: the next paint builds the standard set's bitmaps.
void RequestStandardTilePictures(StandardTilePictures& pictures);

// Every paint, before the screen: builds the bitmaps of the standard set when they are asked
// for and not made yet, with the "One moment..." window up meanwhile.
void BuildDueTilePictures(GameShell& shell, StandardTilePictures& pictures, const TerrainSet& standard);

}  // namespace b3

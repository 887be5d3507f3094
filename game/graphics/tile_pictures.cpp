/*
 * Builds the standard terrain bitmaps once, at the first paint after a request, with a busy window
 * up meanwhile; later calls return at once.
 */
#include "game/graphics/tile_pictures.h"

#include "game/data/terrain_set.h"

namespace b3 {

void RequestStandardTilePictures(StandardTilePictures& pictures) { pictures.requested = true; }

void BuildDueTilePictures(GameShell& shell, StandardTilePictures& pictures, const TerrainSet& standard) {
  if (!pictures.requested || pictures.built) return;
  shell.host().ShowBusy("One moment...");
  BuildTilePictures(standard, pictures.tiles);
  pictures.built = true;
  shell.host().HideBusy();
}

}  // namespace b3

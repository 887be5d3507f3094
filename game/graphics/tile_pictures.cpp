#include "game/graphics/tile_pictures.h"

#include "game/data/terrain_set.h"

namespace b3 {

StandardTilePictures& GameTilePictures() {
  static StandardTilePictures pictures;
  return pictures;
}

void RequestStandardTilePictures() { GameTilePictures().requested = true; }

void BuildDueTilePictures(GameShell& shell) {
  StandardTilePictures& pictures = GameTilePictures();
  if (!pictures.requested || pictures.built) return;
  shell.host().ShowBusy("One moment...");
  BuildTilePictures(StandardTerrainSet(), pictures.tiles);
  pictures.built = true;
  shell.host().HideBusy();
}

}  // namespace b3

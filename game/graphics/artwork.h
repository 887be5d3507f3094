#pragma once

#include "game/graphics/bait_sprites.h"
#include "game/graphics/fish_sprites.h"
#include "game/graphics/tile_pictures.h"

namespace b3 {

// The pictures the game makes once per run from the catalogue and the pictures compiled
// into the program, when first needed: the fish and bait sprites and the standard set's
// tiles. The game window owns them; every screen draws from them.
struct Artwork {
  FishSprites fish;
  BaitSprites baits;
  StandardTilePictures tiles;
};

}  // namespace b3

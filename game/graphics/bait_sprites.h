#pragma once

#include <array>

#include "game/graphics/sprite.h"

namespace b3 {

struct BaitSprites {
  std::array<Sprite, 32> sprites;
  bool built = false;
};

// Makes the 32 bait sprites from the pictures compiled into the program.
void BuildBaitSprites(BaitSprites& baits);

// The bait picture table: the sprite slot of a bait or lure code 0-255.
int BaitPictureSlot(int code);

}  // namespace b3

#pragma once

#include <array>

#include "game/core/game_shell.h"
#include "game/graphics/sprite.h"

namespace b3 {

struct BaitSprites {
  std::array<Sprite, 32> sprites;
  bool built = false;
};
BaitSprites& GameBaitSprites();

// Makes the 32 bait sprites unless they exist ("One moment..." up meanwhile).
void BuildBaitSprites(GameShell& shell);
void BuildBaitSprites(BaitSprites& baits);

// The bait picture table: the sprite slot of a bait or lure code 0-255.
int BaitPictureSlot(int code);

// The sprite of a bait or lure code (an empty one before the sprites are built).
const Sprite& BaitSprite(int code);

}  // namespace b3

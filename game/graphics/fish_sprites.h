#pragma once

#include <array>
#include <string>

#include "game/core/game_shell.h"
#include "game/graphics/sprite.h"

namespace b3 {

// The 64 fish sprites, made once per program run from the pictures compiled into the
// program; they outlive every screen that draws them.
struct FishSprites {
  std::array<Sprite, 64> sprites;
  bool built = false;
};

// Makes the 64 fish sprites unless they exist, with the "One moment..." window up
// meanwhile. A species whose picture is missing or damaged gets an empty sprite (drawn
// as nothing).
void BuildFishSprites(GameShell& shell, FishSprites& fish);
void BuildFishSprites(FishSprites& fish);

// The sprite of a base species (an empty one outside 0-63).
const Sprite& FishSprite(const FishSprites& fish, int species);

// A world species whose picture name contains a "." is drawn from that picture file.
bool HasOwnFishPicture(const std::string& pictureName);

// The sprite for a species of the current world: its own picture file when it names one
// and the file loads (loading shows the file's messages), else its base species' picture.
Sprite WorldFishSprite(GameShell& shell, const FishSprites& fish, const std::string& pictureName,
                       int baseSpecies);

}  // namespace b3

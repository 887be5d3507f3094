/*
 * Builds the 64 base-species fish sprites from the bitmap bytes compiled into the program, and
 * picks the sprite drawn for a world species. The shell overload wraps the plain build in the busy
 * window and does nothing once `built` is set, so the pictures are decoded once; WorldFishSprite
 * tries a species' own picture file first and falls back to the built sprite.
 */
#include "game/graphics/fish_sprites.h"

#include "game/graphics/bitmap/bitmap_format.h"
#include "game/graphics/bitmap_file.h"
#include "game/graphics/resources/picture_resources.h"

namespace b3 {

void BuildFishSprites(FishSprites& fish) {
  for (size_t s = 0; s < fish.sprites.size(); ++s) {
    Surface picture;
    // Any result other than kOk leaves that species with an empty Sprite rather than stopping the
    // build.
    if (DecodeBitmapFile(PictureResource(kFishResourceNumbers[s]), &picture) == BitmapDecode::kOk)
      fish.sprites[s] = MakeSprite(picture);
    else
      fish.sprites[s] = Sprite();
  }
  fish.built = true;
}

void BuildFishSprites(GameShell& shell, FishSprites& fish) {
  // The plain build sets `built`, so every later call returns here without showing the busy
  // window.
  if (fish.built) return;
  shell.host().ShowBusy("One moment...");
  BuildFishSprites(fish);
  shell.host().HideBusy();
}

const Sprite& FishSprite(const FishSprites& fish, int species) {
  static const Sprite none;
  // The static empty sprite lets an out-of-range species still return a reference that stays
  // valid.
  return species >= 0 && species < 64 ? fish.sprites[species] : none;
}

bool HasOwnFishPicture(const std::string& pictureName) { return pictureName.find('.') != std::string::npos; }

Sprite WorldFishSprite(GameShell& shell, const FishSprites& fish, const std::string& pictureName,
                       int baseSpecies) {
  Sprite sprite;
  // A failed load has already shown its message, if any; the base species is then used.
  if (HasOwnFishPicture(pictureName) && LoadSpriteFromFile(shell, pictureName, sprite) == kBitmapLoaded)
    return sprite;
  return FishSprite(fish, baseSpecies);
}

}  // namespace b3

/*
 * Draws the fish screensaver through two buffers kept between paints: a water background made once
 * per window size and a back buffer. Each paint copies the background into the back buffer, draws
 * every fish that can be seen, then copies the whole frame to the window. Fish are created in a
 * clamped number and placed by PlaceFish; releasing drops both buffers and the fish.
 */
#include "game/graphics/screensaver.h"

#include <algorithm>

#include "game/data/species.h"
#include "game/graphics/bitmap/palette.h"

namespace b3 {

namespace {

// The largest number of fish CreateScreensaverFish makes.
constexpr int kMaxScreensaverFish = 32;

void ReleaseBuffers(Screensaver& screensaver) {
  screensaver.background = Surface();
  screensaver.backBuffer = Surface();
  // Clearing the flag makes the next paint rebuild both buffers.
  screensaver.buffersReady = false;
}

// The water: one rectangle of the water colour over the whole area, outlined by the
// default black pen.
void MakeWaterBackground(Surface& background, int width, int height, Rgb water) {
  // The area is filled with water first; the four one-pixel black strips then draw the outline.
  background.Resize(width, height, water);
  background.FillRect(0, 0, width, 1, 0);
  background.FillRect(0, height - 1, width, 1, 0);
  background.FillRect(0, 0, 1, height, 0);
  background.FillRect(width - 1, 0, 1, height, 0);
}

bool FishCanBeSeen(const ScreensaverFish& f, const Sprite& sprite, int width, int height) {
  // A fish is drawn when any part of its scaled sprite overlaps the area: at x = -30, scale 0.5
  // and width 50 its right edge is -5, so it is skipped.
  return f.y<height&& static_cast<float>(f.y) + f.scale* static_cast<float>(sprite.height)> 0.0f &&
         f.x<width&& static_cast<float>(f.x) + f.scale* static_cast<float>(sprite.width)> 0.0f;
}

}  // namespace

ScreensaverSpeciesTable ScreensaverSpeciesFromCatalogue(const Catalogue& catalogue) {
  ScreensaverSpeciesTable table{};
  for (int s = 0; s < kBaseSpeciesCount; ++s) {
    const BaseSpecies& b = catalogue.Species(s);
    // Each base species gives its weight, top speed and speed gain in that order.
    table[s] = {b.screensaverWeight, b.maxSpeed, b.speedGain};
  }
  return table;
}

void CreateScreensaverFish(Screensaver& screensaver, const Preferences& preferences, int count, int width,
                           int height, Random& random) {
  // The count is held to 1-32: 0 gives one fish, 100 gives 32.
  screensaver.fish.assign(static_cast<size_t>(std::clamp(count, 1, kMaxScreensaverFish)), ScreensaverFish());
  PlaceFish(screensaver.fish, preferences, screensaver.species, width, height, random);
}

void ReleaseScreensaver(Screensaver& screensaver) {
  ReleaseBuffers(screensaver);
  screensaver.fish.clear();
  // Clearing alone keeps the vector's memory; shrink_to_fit asks for it to be freed.
  screensaver.fish.shrink_to_fit();
}

void PaintScreensaver(Screensaver& screensaver, const Preferences& preferences, const FishSprites& sprites,
                      Surface& client) {
  const int width = client.Width(), height = client.Height();
  // A size that changed without word of it is handled like a resize.
  if (!screensaver.buffersReady || screensaver.background.Width() != width ||
      screensaver.background.Height() != height) {
    MakeWaterBackground(screensaver.background, width, height, PaletteColour(preferences.waterColour));
    screensaver.backBuffer.Resize(width, height);
    screensaver.buffersReady = true;
  }
  Surface& back = screensaver.backBuffer;
  back.Blit(0, 0, width, height, screensaver.background, 0, 0);
  for (const ScreensaverFish& f : screensaver.fish) {
    // Masking with 63 keeps the index within the 64 sprites whatever the species value.
    const Sprite& sprite = sprites.sprites[f.species & 63];
    if (!FishCanBeSeen(f, sprite, width, height)) continue;
    // The last argument tells whether the fish moved right since its previous position.
    DrawSprite(back, f.x, f.y, sprite, f.scale, f.x > f.previousX);
  }
  // Copying the finished frame in one blit means the window never shows a half-drawn frame.
  client.Blit(0, 0, width, height, back, 0, 0);
}

}  // namespace b3

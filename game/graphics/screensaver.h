#pragma once

#include <cstdint>
#include <vector>

#include "game/base/random.h"
#include "game/data/catalogue.h"
#include "game/data/preferences.h"
#include "game/graphics/fish_sprites.h"
#include "game/graphics/screensaver_fish.h"
#include "game/platform/surface.h"

namespace b3 {

// The screensaver of game mode 900: fish of the current distribution swimming in a
// window of water, on a 125 ms timer. The screen that runs it is in game/screens.
struct Screensaver {
  std::vector<ScreensaverFish> fish;
  uint32_t switchTime = 0;  // clock milliseconds at which the next distribution begins
  Surface background;       // the water, at the client size
  Surface backBuffer;       // each frame is drawn here and copied to the window once
  bool buffersReady = false;
  ScreensaverSpeciesTable species{};
};

// What the screensaver needs of the species catalogue.
ScreensaverSpeciesTable ScreensaverSpeciesFromCatalogue(const Catalogue& catalogue);

// Creates `count` fish (1-32) and places them in a window of that size.
void CreateScreensaverFish(Screensaver& screensaver, const Preferences& preferences, int count, int width,
                           int height, Random& random);

// Lets the drawing buffers and the fish go.
void ReleaseScreensaver(Screensaver& screensaver);

// Paint in mode 900: makes the water background and the back buffer when missing,
// draws the background and the fish that can be seen into the back buffer and copies it
// to the window.
void PaintScreensaver(Screensaver& screensaver, const Preferences& preferences, const FishSprites& sprites,
                      Surface& client);

}  // namespace b3

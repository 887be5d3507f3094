#pragma once

#include <cstdint>
#include <vector>

#include "game/data/game_shell.h"
#include "game/data/preferences.h"
#include "game/graphics/fish_sprites.h"
#include "game/graphics/screensaver_fish.h"
#include "game/platform/surface.h"

namespace b3 {

// The screensaver of game mode 900: fish of the current distribution swimming in a
// window of water, on a 125 ms timer.
struct Screensaver {
  std::vector<ScreensaverFish> fish;
  uint32_t switchTime = 0;  // clock milliseconds at which the next distribution begins
  Surface background;       // the water, at the client size
  Surface backBuffer;       // each frame is drawn here and copied to the window once
  bool buffersReady = false;
  ScreensaverSpeciesTable species{};
};

// The screensaver of the game window.
Screensaver& GameScreensaver();

constexpr int kScreensaverMode = 900;
constexpr int kScreensaverCommand = 32774;

// What the screensaver needs of the species catalogue.
ScreensaverSpeciesTable ScreensaverSpeciesFromCatalogue();

// Command 32774: builds the fish sprites if needed, creates and places the fish, enters
// mode 900, repaints, sets the first switch time and starts timer 10 (125 ms).
void StartScreensaver(GameShell& shell);

// Timer 10 in mode 900.
void OnScreensaverTimer(GameShell& shell);

// Paint in mode 900: makes the water background and the back buffer when missing,
// draws the background and the fish that can be seen into the back buffer and copies it
// to the window.
void PaintScreensaver(Screensaver& screensaver, const Preferences& preferences, const FishSprites& sprites,
                      Surface& client);
void PaintScreensaver(GameShell& shell, Surface& client);

// Any key or a left-button release in mode 900: back to the main menu, timer stopped, the
// drawing buffers and the fish released.
void StopScreensaver(GameShell& shell);

// A resize in mode 900: the next paint makes the water and the back buffer at the new size.
void ScreensaverResized();

}  // namespace b3

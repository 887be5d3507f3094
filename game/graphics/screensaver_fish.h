#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/base/random.h"
#include "game/data/preferences.h"

namespace b3 {

// One fish of the screensaver.
struct ScreensaverFish {
  int8_t species = 0;     // base species 0-63
  int32_t x = 0;          // left edge in window pixels; may lie outside the window
  int32_t previousX = 0;  // x before its last change: decides which way the fish faces
  int32_t y = 0;          // top edge
  // 0 none; 100-199 hold depth; 200-299 drift; 1000-1099 slow down; 1100-1199 speed up.
  // The value counts down the ticks left.
  int32_t behaviour = 0;
  float speed = 0.0f;  // pixels per tick; negative: to the left
  float scale = 1.0f;  // drawing size: 0.5, 1, 2 or 3

  bool operator==(const ScreensaverFish&) const = default;
};

// What the screensaver needs of a base species (from the species catalogue).
struct ScreensaverSpecies {
  float weight = 0.0f;  // screensaverWeight: how often it appears
  float maxSpeed = 0.0f;
  float speedGain = 0.0f;
};
using ScreensaverSpeciesTable = std::array<ScreensaverSpecies, 64>;

// Gives every fish a species of the current distribution (by the species' weights), a
// size, a place up to one window width beside the window, a speed and no behaviour.
// With every species of the distribution switched off, every fish is species 0.
void PlaceFish(std::vector<ScreensaverFish>& fish, const Preferences& preferences,
               const ScreensaverSpeciesTable& species, int width, int height, Random& random);

// One fish's move of a tick: a new behaviour now and then, speed changes, the move across
// (turning beyond -W or 2W) and up or down.
void MoveScreensaverFish(ScreensaverFish& fish, const ScreensaverSpecies& species, int width, int height,
                         Random& random);

// The milliseconds a distribution lasts.
uint32_t DistributionMilliseconds(const Preferences& preferences);

// One tick: when `now` is past `switchTime` the next distribution begins (the preferences
// keep it, `switchTime` moves on, the fish are placed anew) and true is returned;
// otherwise every fish moves. Either way the caller repaints without erasing.
bool ScreensaverTick(std::vector<ScreensaverFish>& fish, uint32_t& switchTime, uint32_t now,
                     Preferences& preferences, const ScreensaverSpeciesTable& species, int width, int height,
                     Random& random);

}  // namespace b3

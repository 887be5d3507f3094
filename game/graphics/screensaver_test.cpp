/*
 * Tests the screensaver's placing, moving and timing of fish and its painting. They use a species
 * table of varied weights and speeds, simple arrow sprites and fixed seeds, so every random draw
 * repeats. The moving tests set a behaviour by hand and trace single ticks. The paint tests
 * compare a frame with a stored golden image and check the water background.
 */
#include "game/graphics/screensaver.h"

#include <gtest/gtest.h>

#include <set>

#include "game/graphics/bitmap/palette.h"
#include "game/graphics/golden_image.h"

namespace b3 {
namespace {

constexpr int kW = 320, kH = 200;

ScreensaverSpeciesTable EvenSpecies() {
  ScreensaverSpeciesTable t{};
  // Weight runs 1-3 with s % 3 and top speed 4-8 with s % 5, with a gain of 1.5 for all; species
  // 7, say, has weight 2 and top speed 6.
  for (int s = 0; s < 64; ++s)
    t[s] = {1.0f + static_cast<float>(s % 3), 4.0f + static_cast<float>(s % 5), 1.5f};
  return t;
}

// Simple arrow-shaped fish, a colour per species, facing left on a magenta key.
FishSprites TestSprites() {
  FishSprites sprites;
  for (int s = 0; s < 64; ++s) {
    Surface p(16 + s % 8, 7, MakeRgb(255, 0, 255));
    const Rgb body = MakeRgb(static_cast<uint8_t>(60 + 3 * s), static_cast<uint8_t>(250 - 3 * s), 90);
    // Column x is body where |y - 3| * 2 <= x: at x = 0 that is only row 3, and it widens to the
    // right, so the point is on the left and the fish faces left.
    for (int x = 0; x < p.Width(); ++x)
      for (int y = 0; y < 7; ++y)
        if (std::abs(y - 3) * 2 <= x) p.SetPixel(x, y, body);
    p.SetPixel(2, 3, 0xFFFFFF);
    sprites.sprites[s] = MakeSprite(p);
  }
  sprites.built = true;
  return sprites;
}

TEST(PlaceFish, DrawsOnlyAllowedSpeciesWithinTheirRanges) {
  Preferences prefs;
  prefs.distribution = 2;  // species 33, 35, 36, 39-43, 46, 58
  // Scale 3 needs a draw in [0.27, 0.28), one in a hundred, so many fish are needed before all
  // four scales show up.
  std::vector<ScreensaverFish> fish(500);
  Random random(7);
  const auto species = EvenSpecies();
  PlaceFish(fish, prefs, species, kW, kH, random);
  const std::set<int> allowed = {33, 35, 36, 39, 40, 41, 42, 43, 46, 58};
  std::set<float> scales;
  for (const auto& f : fish) {
    EXPECT_TRUE(allowed.count(f.species)) << int(f.species);
    // PlaceFish sets x to Frand * 3W - W, y to Frand * 1.2H and speed within plus or minus the
    // species' top speed, hence these bounds.
    EXPECT_GE(f.x, -kW);
    EXPECT_LT(f.x, 2 * kW);
    EXPECT_GE(f.y, 0);
    EXPECT_LE(f.y, kH * 1.2);
    EXPECT_LE(std::abs(f.speed), species[f.species].maxSpeed);
    EXPECT_EQ(f.behaviour, 0);
    scales.insert(f.scale);
  }
  EXPECT_EQ(scales, (std::set<float>{0.5f, 1.0f, 2.0f, 3.0f}));
}

TEST(PlaceFish, NoAllowedSpeciesMeansSpeciesZero) {
  Preferences prefs;
  // With every distribution empty, all cumulative weights are 0, so the draw r is 0 and the search
  // stops at once on species 0.
  for (auto& d : prefs.distributionSpecies) d.fill(0);
  std::vector<ScreensaverFish> fish(50);
  Random random(3);
  PlaceFish(fish, prefs, EvenSpecies(), kW, kH, random);
  for (const auto& f : fish) EXPECT_EQ(f.species, 0);
}

TEST(MoveScreensaverFish, TurnsBeyondEitherSide) {
  const ScreensaverSpecies sp{1.0f, 5.0f, 1.0f};
  Random random(11);
  ScreensaverFish right;
  right.x = 2 * kW - 2;
  right.speed = 5.0f;
  MoveScreensaverFish(right, sp, kW, kH, random);
  // This seed leaves the speed at 5, so 638 + 5 = 643 lies beyond 640: the speed flips while x
  // still takes 643.
  EXPECT_EQ(right.x, 2 * kW + 3);  // the move still applies
  EXPECT_LT(right.speed, 0.0f);    // and the fish has turned
  EXPECT_EQ(right.previousX, 2 * kW - 2);

  ScreensaverFish left;
  left.x = -kW;
  left.speed = -2.5f;
  MoveScreensaverFish(left, sp, kW, kH, random);
  // -320 - 2.5 = -322.5, truncated towards zero to -322, which is below -320 and so turns the
  // fish.
  EXPECT_EQ(left.x, -kW - 2);
  EXPECT_GT(left.speed, 0.0f);
}

TEST(MoveScreensaverFish, SpeedChangesStopAtTheLimit) {
  const ScreensaverSpecies sp{1.0f, 3.0f, 2.0f};
  Random random(5);
  ScreensaverFish f;
  f.speed = 2.5f;
  f.behaviour = 1105;  // speed up for a few ticks
  MoveScreensaverFish(f, sp, kW, kH, random);
  // 2.5 + 0.4 * 2 = 3.3 passes the top speed of 3, so the speed is clamped and the limit picks a
  // new short slow-down.
  EXPECT_FLOAT_EQ(f.speed, 3.0f);
  // The limit sets a short slow-down (1000-1003), counted down once: 999-1002, and 999 is 0.
  EXPECT_TRUE(f.behaviour == 0 || (f.behaviour >= 1000 && f.behaviour <= 1002)) << f.behaviour;

  ScreensaverFish g;
  g.speed = 0.0f;
  g.behaviour = 1100;  // the last tick of speeding up
  MoveScreensaverFish(g, sp, kW, kH, random);
  // 0 + 0.4 * 2 = 0.8, and 1100 counts down to 1099, whose remainder of 99 ends the behaviour.
  EXPECT_FLOAT_EQ(g.speed, 0.8f);
  EXPECT_EQ(g.behaviour, 0);
}

TEST(MoveScreensaverFish, HoldingKeepsDepthAndDriftEndsAtTheBottom) {
  const ScreensaverSpecies sp{1.0f, 5.0f, 1.0f};
  Random random(9);
  ScreensaverFish hold;
  hold.y = 50;
  hold.speed = 4.0f;
  hold.behaviour = 150;
  MoveScreensaverFish(hold, sp, kW, kH, random);
  // Behaviour 150 is below 200, so the depth factor is 0 and y stays exactly 50; 149 keeps the
  // hold going.
  EXPECT_EQ(hold.y, 50);
  EXPECT_EQ(hold.behaviour, 149);

  ScreensaverFish drift;
  drift.y = kH - 10;
  drift.speed = -8.0f;  // drifting sinks with a negative speed
  drift.behaviour = 250;
  // With factor -1 and speed -8, y grows by Frand * 4 each tick, so the first draw of 0.25 or more
  // takes it past kH - 10 = 190 and ends the drift.
  for (int i = 0; i < 50 && drift.behaviour; ++i) MoveScreensaverFish(drift, sp, kW, kH, random);
  EXPECT_EQ(drift.behaviour, 0);
  EXPECT_GE(drift.y, kH - 10);
}

TEST(ScreensaverTick, SwitchesDistributionWhenTheTimeHasPassed) {
  Preferences prefs;
  prefs.distributionLength = 0.5f;
  std::vector<ScreensaverFish> fish(1);  // one fish is enough
  Random random(1);
  const auto species = EvenSpecies();
  PlaceFish(fish, prefs, species, kW, kH, random);
  uint32_t switchTime = 1000 + DistributionMilliseconds(prefs);
  EXPECT_EQ(DistributionMilliseconds(prefs), 30000u);
  // Half a minute is 30000 ms, so switchTime is 31000; at 31000 the difference is 0, not past it,
  // and the fish only move.
  EXPECT_FALSE(ScreensaverTick(fish, switchTime, 31000, prefs, species, kW, kH, random));
  EXPECT_EQ(prefs.distribution, 0);
  EXPECT_TRUE(ScreensaverTick(fish, switchTime, 31001, prefs, species, kW, kH, random));
  EXPECT_EQ(prefs.distribution, 1);
  EXPECT_EQ(switchTime, 61001u);
  for (int i = 0; i < 11; ++i) {
    const uint32_t now = switchTime + 1;
    EXPECT_TRUE(ScreensaverTick(fish, switchTime, now, prefs, species, kW, kH, random));
  }
  EXPECT_EQ(prefs.distribution, 0);  // twelve switches: back where it started
  ASSERT_EQ(fish.size(), 1u);
  // A wrapped clock still compares right.
  switchTime = 0xFFFFFF00u;
  // 0x10 - 0xFFFFFF00 wraps to 0x110 = 272, which is positive as a signed difference, so the
  // switch comes though now is numerically smaller.
  EXPECT_TRUE(ScreensaverTick(fish, switchTime, 0x10, prefs, species, kW, kH, random));
}

TEST(PaintScreensaver, FrameFromAFixedSeedMatchesGoldenImage) {
  Preferences prefs;
  prefs.maxScreensaverFish = 24;
  for (auto& d : prefs.distributionSpecies) d.fill(1);
  Screensaver saver;
  saver.species = EvenSpecies();
  saver.fish.resize(static_cast<size_t>(prefs.maxScreensaverFish));
  Random random(47);
  PlaceFish(saver.fish, prefs, saver.species, kW, kH, random);
  uint32_t switchTime = 60000;
  // Forty ticks 125 ms apart reach only 4875 ms, short of switchTime 60000, so every tick moves
  // the 24 fish and none places them anew.
  for (int tick = 0; tick < 40; ++tick)
    ScreensaverTick(saver.fish, switchTime, 125u * tick, prefs, saver.species, kW, kH, random);
  const FishSprites sprites = TestSprites();
  Surface client(kW, kH, 0x123456);
  PaintScreensaver(saver, prefs, sprites, client);
  golden::ExpectMatchesGolden(client, "screensaver_frame");
  EXPECT_EQ(saver.background.Pixel(0, 0), 0u);  // the black outline
  EXPECT_EQ(saver.background.Pixel(kW / 2, kH / 2), PaletteColour(4));
  EXPECT_TRUE(saver.buffersReady);
}

TEST(PaintScreensaver, ResizeMakesANewBackgroundAtTheNewSize) {
  Preferences prefs;
  prefs.waterColour = 30;
  Screensaver saver;
  const FishSprites sprites = TestSprites();
  Surface small(100, 80);
  PaintScreensaver(saver, prefs, sprites, small);
  EXPECT_EQ(small.Pixel(50, 40), PaletteColour(30));
  saver.buffersReady = false;  // what a resize in mode 900 does
  prefs.waterColour = 4;
  Surface large(300, 120);
  PaintScreensaver(saver, prefs, sprites, large);
  EXPECT_EQ(saver.background.Width(), 300);
  EXPECT_EQ(large.Pixel(250, 100), PaletteColour(4));
  EXPECT_EQ(large.Pixel(299, 100), 0u);
}

}  // namespace
}  // namespace b3

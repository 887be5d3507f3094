#include "game/fishing/side_view_paint.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/fishing/after_cast_redraw.h"
#include "game/fishing/bite.h"
#include "game/fishing/fight_test_support.h"
#include "game/fishing/hole_fish.h"
#include "game/graphics/bait_sprites.h"
#include "game/graphics/fish_sprites.h"
#include "game/platform/text.h"

namespace b3 {
namespace {

using namespace testing;

// The first pixel where two pictures differ, as text for a failure message.
std::string FirstDifference(const Surface& a, const Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "the sizes differ";
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y))
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.Pixel(x, y)) +
               " instead of " + std::to_string(b.Pixel(x, y));
  return "none";
}

// An angler at the hole with 32 fish about and the side view on a 640 x 480 window.
struct Watch {
  LineInWater a{11};
  FishSprites fishSprites;
  BaitSprites baits;
  Surface scenery{400, 90, MakeRgb(120, 180, 255)};
  SideViewPictures pictures;
  AfterCastScreenState state;

  Watch() {
    BuildFishSprites(fishSprites);
    BuildBaitSprites(baits);
    scenery.FillRect(0, 60, 400, 30, MakeRgb(40, 120, 40));
    pictures.scenery = &scenery;
    pictures.bait = &baits.sprites[3];
    pictures.fish = [this](int slot) -> const Sprite& {
      return fishSprites
          .sprites[a.w.world.species[static_cast<size_t>(slot) % World::kSpeciesCount].baseSpecies];
    };
    a.w.hole().habitatValue = 60.0f;
    StockHole(*a.c, 0, 32);
  }

  // A strong fish on a heavy line that runs, leaps and pulls the float under.
  void FishOn() {
    a.StrongFishOnHeavyLine();
    a.w.visit.bitingFish = 0;
    a.w.visit.fish[0].state = fish_state::kBiting;
    StartFight(*a.c);
  }

  SideView View() { return SideViewOf(*a.c, state, pictures); }
};

struct Case {
  const char* name;
  std::function<void(Watch&)> setUp;
  std::function<void(Watch&, int tick)> duringTick;
};

// Each tick's paint of only what changed leaves the window exactly as a whole paint does,
// while the fish swim, the line goes out and comes in, the float bobs, the clock runs, the
// day ends and the depth finder comes on.
TEST(SideViewPaint, EveryTickTheSameAsAWholePaint) {
  const Case cases[] = {
      {"a fish on", [](Watch& w) { w.FishOn(); },
       [](Watch& w, int tick) { w.a.rig().pressure = 10 + tick % 30; }},
      {"a fish on, \"Smooth\" water graphics",
       [](Watch& w) {
         w.a.w.preferences.waterGraphics = 0;
         w.FishOn();
       },
       [](Watch& w, int tick) { w.a.rig().pressure = 10 + tick % 30; }},
      {"a float and free fish, reeling in",
       [](Watch& w) {
         w.a.rig().floatItem = 1;
         w.a.rig().floatDepth = 20;
         w.a.rig().lineOut = 90.0f;
       },
       [](Watch& w, int tick) {
         w.a.rig().floatState = tick / 7 % 4;
         if (tick % 9 == 0) w.a.Key(key::kEnter);
         if (tick % 50 == 0)
           w.a.w.visit.status = tick % 100 ? "Reel In" : "A long status line for the bottom";
       }},
      {"the day ends",
       [](Watch& w) {
         w.FishOn();
         w.a.w.values.startHour = 19;
       },
       [](Watch& w, int tick) {
         w.a.w.session.timeLeft = 60.0f - static_cast<float>(tick);  // 20:00 onwards, a minute a tick
       }},
      {"the depth finder comes on and goes off", [](Watch& w) { w.FishOn(); },
       [](Watch& w, int tick) { w.a.w.visit.depthFinderOn = tick / 40 % 2 == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Watch w;
    c.setUp(w);
    PrepareSideView(*w.a.c, w.state, w.pictures, 640, 480);
    Surface window(640, 480), whole(640, 480);
    int partial = 0;
    for (int tick = 0; tick < 160; ++tick) {
      c.duringTick(w, tick);
      OnAfterCastTimer(*w.a.c, w.state, w.pictures);
      PrepareSideView(*w.a.c, w.state, w.pictures, 640, 480);
      PaintSideViewChanges(window, w.View(), w.state.shown);
      PaintSideView(whole, w.View());
      ASSERT_TRUE(window == whole) << "tick " << tick << ": " << FirstDifference(window, whole);
      if (w.state.shown.redrawn > 0 && w.state.shown.redrawn < 640 * 480 / 2) ++partial;
    }
    EXPECT_GT(partial, 100) << "most ticks redraw only a part of the window";
  }
}

// A paint of only what changed lists every text of the window, where a whole paint draws it.
TEST(SideViewPaint, ListsEveryTextLikeAWholePaint) {
  Watch w;
  w.FishOn();
  PrepareSideView(*w.a.c, w.state, w.pictures, 640, 480);
  Surface window(640, 480), whole(640, 480);
  PaintSideViewChanges(window, w.View(), w.state.shown);
  OnAfterCastTimer(*w.a.c, w.state, w.pictures);
  SetTextNoting(true);
  ClearDrawnTexts();
  PaintSideViewChanges(window, w.View(), w.state.shown);
  const std::vector<DrawnText> listed = DrawnTexts();
  ClearDrawnTexts();
  PaintSideView(whole, w.View());
  ASSERT_EQ(listed.size(), DrawnTexts().size());
  for (size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i].text, DrawnTexts()[i].text);
    EXPECT_EQ(listed[i].x, DrawnTexts()[i].x);
    EXPECT_EQ(listed[i].y, DrawnTexts()[i].y);
    EXPECT_EQ(listed[i].colour, DrawnTexts()[i].colour);
  }
}

// What the window showed before counts only for the same window at the same size, and
// not after the screen forgot it (a new water picture or chart).
TEST(SideViewPaint, AnotherWindowOrAForgottenViewIsPaintedWhole) {
  Watch w;
  w.FishOn();
  PrepareSideView(*w.a.c, w.state, w.pictures, 640, 480);
  Surface window(640, 480), other(640, 480, MakeRgb(1, 2, 3));
  PaintSideViewChanges(window, w.View(), w.state.shown);
  EXPECT_EQ(w.state.shown.redrawn, 640 * 480);
  PaintSideViewChanges(window, w.View(), w.state.shown);
  EXPECT_EQ(w.state.shown.redrawn, 0) << "nothing changed";
  PaintSideViewChanges(other, w.View(), w.state.shown);
  EXPECT_EQ(w.state.shown.redrawn, 640 * 480);
  EXPECT_TRUE(other == window);
  w.a.w.visit.bottomDrawn = false;  // the next cast
  PrepareSideView(*w.a.c, w.state, w.pictures, 640, 480);
  PaintSideViewChanges(other, w.View(), w.state.shown);
  EXPECT_EQ(w.state.shown.redrawn, 640 * 480);
}

}  // namespace
}  // namespace b3

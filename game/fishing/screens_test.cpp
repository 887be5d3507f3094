/*
 * Tests the hole screen and the after-cast side view. Layout and text helpers are checked with
 * fixed numbers. A Scene fixture builds a small hole with plain drawn tiles, fish sprites and an
 * angler, so whole screens can be painted and compared with the golden images in kGoldenFolder.
 * The last test checks that PrepareSideView draws the water once per cast and the depth chart only
 * while the finder is on, and that a timer tick runs the clock.
 */
#include <gtest/gtest.h>

#include "game/fishing/after_cast.h"
#include "game/fishing/after_cast_redraw.h"
#include "game/fishing/casting.h"
#include "game/fishing/fishing_test_support.h"
#include "game/fishing/hole_fish.h"
#include "game/fishing/hole_paint.h"
#include "game/fishing/hole_panel.h"
#include "game/fishing/side_view.h"
#include "game/graphics/bait_sprites.h"
#include "game/graphics/fish_sprites.h"
#include "game/graphics/golden_image.h"
#include "game/graphics/sprite.h"
#include "game/platform/text.h"

namespace b3 {
namespace {

using namespace testing;
using namespace test_items;

constexpr const char* kGoldenFolder = "game/fishing/golden";

// The lit cell ranges by hour: at 4 and 5 only part of the hole is lit, from 6 through 19 all of
// it (0-9), and from 20 on the lit range shrinks toward the far edge.
TEST(HoleLitCells, ByTheHour) {
  EXPECT_EQ(HoleLitCells(4, 0, 0), (LitCells{0, 2, 0, 1}));
  EXPECT_EQ(HoleLitCells(5, 0, 0), (LitCells{0, 4, 0, 3}));
  EXPECT_EQ(HoleLitCells(6, 0, 0), (LitCells{0, 9, 0, 9}));
  EXPECT_EQ(HoleLitCells(19, 5, 5), (LitCells{0, 9, 0, 9}));
  EXPECT_EQ(HoleLitCells(20, 8, 8), (LitCells{5, 9, 6, 9}));
  EXPECT_EQ(HoleLitCells(23, 9, 9), (LitCells{8, 9, 8, 9}));
}

// Rig index 1 is shown as "Rig 2"; empty slots read "None Selected"; leader 102 is shown as a
// tippet with its feet; lure colour slot 2 goes through the lure's colour table before it is
// named.
TEST(RigPanel, NamesFormatsAndNone) {
  FishingWorld w;
  Rig rig;
  rig.rod = 3;
  rig.line = 4;
  rig.lineOnReel = 125;
  rig.bait = kSpinner;
  rig.lureColour = 2;
  rig.leader = 102;
  rig.tippetFeet = 5;
  w.tackle->baitLure[kSpinner].colours[2] = 9;
  const auto lines = RigPanelLines(rig, 1, *w.items, *w.tackle);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Rig 2",
                       "Rod: Rod",
                       "Reel: None Selected",
                       "Line:   125 feet of 8 lb Line",
                       "Bait/Lure: Spinner Orange",
                       "Hook: None Selected",
                       "Weight: None Selected",
                       "Float: None Selected",
                       "Leader: 5 ft Tippet",
                   }));
  rig.lureColour = 0;
  rig.floatItem = 1;
  rig.floatDepth = 30;
  rig.leader = 1;
  const auto other = RigPanelLines(rig, 0, *w.items, *w.tackle);
  EXPECT_EQ(other[4], "Bait/Lure: Spinner") << "colour slot 0 shows no colour";
  EXPECT_EQ(other[7], "Float: Float at 30 inches");
  EXPECT_EQ(other[8], "Leader: Leader");
  // The time left is cut to whole minutes in a width of three, 59.99 giving " 59"; 7.5 hours of
  // day show as 7:30.
  EXPECT_EQ(TimeLeftText(59.99f), " 59");
  EXPECT_EQ(TimeOfDayText(7.5f), " 7:30");
}

TEST(SideView, PicturePoints) {
  Rig rig;
  rig.lineOut = 30.0f;
  rig.lureDepth = 5.0f;
  rig.floatDepth = 24;
  // A 5 foot lure depth and a 24 inch float depth place the lure at y 120 and the float at y 72 in
  // the picture.
  EXPECT_EQ(LurePicturePoint(rig), (Point{100, 120}));
  EXPECT_EQ(FloatPicturePoint(rig), (Point{100, 72}));
  HoleVisit visit;
  visit.column = 2;
  visit.row = 4;
  visit.castDirX = 0.5f;
  Fish ahead, behind;
  ahead.x = 35.0f, ahead.y = 45.0f, ahead.depth = 50.0f;
  behind.x = 15.0f, behind.y = 45.0f;
  // From cell (2, 4) casting east, a fish ahead of the angler lands in the picture and one behind
  // is put at x -80, off the water to the left; the same holds against a cast to the north.
  EXPECT_EQ(FishPicturePoint(visit, ahead), (Point{80, 100}));
  EXPECT_EQ(FishPicturePoint(visit, behind), (Point{-80, 0}));
  visit.castDirX = 0.0f;
  visit.castDirY = -0.5f;
  behind.x = 25.0f, behind.y = 55.0f;
  EXPECT_EQ(FishPicturePoint(visit, behind).x, -80) << "against a cast to the north";
}

// A clear view shows more water (118 rows against 94), and the water always leaves room for three
// text lines at the bottom.
TEST(SideView, VisibleDepth) {
  for (bool clearView : {false, true}) {
    const SideViewLayout l = LayoutSideView(640, 480, 72, nullptr, 47.0f, clearView, 65.0f);
    EXPECT_EQ(l.waterHeight, clearView ? 118 : 94);
    EXPECT_EQ(l.waterLeft, 72);
    EXPECT_LE(l.surfaceY + l.waterHeight, 480 - 3 * l.lineHeight);
  }
  // With a clear view and 10 as the last argument, the water takes 10 percent of the height left
  // above those three text lines.
  EXPECT_EQ(
      LayoutSideView(640, 480, 72, nullptr, 47.0f, true, 10.0f).waterHeight,
      static_cast<int>((480 - 3 * LayoutSideView(640, 480, 0, nullptr, 1, false, 1).lineHeight) * 0.1f));
}

// With the default water graphics the whole water area is redrawn; with waterGraphics 0 only the
// moved rectangle is.
TEST(SideView, RedrawsTheWaterOrWhatMoved) {
  const SideViewLayout l = LayoutSideView(640, 480, 72, nullptr, 47.0f, false, 65.0f);
  Preferences perfect, smooth;
  smooth.waterGraphics = 0;
  const Rect moved{100, 200, 10, 10};
  EXPECT_EQ(SideViewRedraw(l, perfect, moved), l.Water());
  EXPECT_EQ(SideViewRedraw(l, smooth, moved), moved);
}

// A hole with a shore along the top, weeds and a deep middle, fished from cell (2, 4).
struct Scene {
  FishingWorld w;
  ScriptShell shell{"msgbox ok\n"};
  FishingContext c = w.Context(shell);
  FishSprites fish;
  BaitSprites baits;
  std::array<Surface, 6> tiles;
  Surface angler, anglerMask, scenery;

  // Depths grow 2 feet a cell from 3 at the edge, e.g. cell (5, 5) has min(5, 5, 4, 4) = 4 and so
  // 11 feet; the top row is grass with depth -1, and cells 6-9 in both directions are weeds.
  Scene() {
    Hole& h = w.hole();
    h.name = "Lily Pads";
    w.world.name = "City Park Lake";
    w.character.name = "Ann Angler";
    // Owning the clear-view item gives the side view its taller water.
    w.character.inventory[kClearViewItem] = 1;
    h.habitatValue = 120.0f;
    for (int cx = 0; cx < 10; ++cx)
      for (int cy = 0; cy < 10; ++cy) {
        const size_t i = static_cast<size_t>(GridSpot::CellIndex(cx, cy));
        h.depths[i] = 3.0f + static_cast<float>(std::min({cx, cy, 9 - cx, 9 - cy})) * 2.0f;
        if (cy == 0) h.depths[i] = -1.0f, h.cells[i] = test_terrain::kGrass;
        if (cx >= 6 && cy >= 6) h.cells[i] = test_terrain::kWeeds;
      }
    w.visit.column = 2;
    w.visit.row = 4;
    Rig& rig = w.session.rigs[0];
    rig.rod = 3, rig.reel = 1, rig.line = 4, rig.lineOnReel = 100, rig.spoolCapacity = 125;
    rig.bait = kSpinner;
    rig.floatItem = 1;
    rig.floatDepth = 30;
    w.tackle->floats[1].buoyancy = 1.0f;
    // Drawn fish of our own: the compiled fish pictures come out of the data compiler a
    // little differently under each compiler, and a golden image must not.
    for (int species : {kBassSpecies, kDeepSpecies}) {
      Surface body(48, 18, MakeRgb(255, 0, 255));
      const Rgb colour = species == kBassSpecies ? MakeRgb(90, 140, 60) : MakeRgb(150, 150, 170);
      body.FillRect(8, 3, 32, 12, colour);
      body.FillRect(0, 1, 8, 16, colour);
      body.FillRect(40, 5, 8, 8, colour);
      body.FillRect(34, 6, 2, 2, 0);
      fish.sprites[static_cast<size_t>(species)] = MakeSprite(body);
    }
    BuildBaitSprites(baits);
    const Rgb colours[] = {MakeRgb(0, 64, 160), MakeRgb(0, 120, 40), MakeRgb(120, 90, 40)};
    // Three tiles, each one colour with a grey line at its own height, so terrain kinds are told
    // apart in the golden image.
    for (size_t t = 0; t < 3; ++t) {
      tiles[t] = Surface(32, 32, colours[t]);
      tiles[t].Line(4, 8 + static_cast<int>(t) * 6, 26, 8 + static_cast<int>(t) * 6, MakeRgb(200, 200, 200));
    }
    angler = Surface(32, 32, 0);
    anglerMask = Surface(32, 32, kMaskTransparent);
    angler.FillRect(12, 4, 8, 8, MakeRgb(255, 200, 150));
    angler.FillRect(10, 12, 12, 16, MakeRgb(200, 0, 0));
    anglerMask.FillRect(12, 4, 8, 8, kMaskOpaque);
    anglerMask.FillRect(10, 12, 12, 16, kMaskOpaque);
    scenery = Surface(400, 90, MakeRgb(120, 180, 255));
    scenery.FillRect(0, 60, 400, 30, MakeRgb(40, 120, 40));
    StockHole(c, 0, 8);
  }

  // Each cell of the view shows one of the three tiles, chosen by its terrain kind modulo 3; the
  // view's cells are stored column by column, cx * 10 + cy.
  HoleScreenView AtHole() {
    HoleScreenView v{w.world, w.hole(), w.visit, w.session, w.character, w.catalogue, c.TimeOfDayNow()};
    for (int cx = 0; cx < 10; ++cx)
      for (int cy = 0; cy < 10; ++cy)
        v.cells[static_cast<size_t>(cx * 10 + cy)] =
            &tiles[w.hole().cells[static_cast<size_t>(GridSpot::CellIndex(cx, cy))] % 3];
    v.angler = &angler;
    v.anglerMask = &anglerMask;
    return v;
  }
};

TEST(HoleScreens, GoldenImages) {
  // The screens draw text, so without fonts the golden comparison cannot be made.
  if (!FontsAvailable()) GTEST_SKIP() << "no fonts to draw the texts with";
  Scene s;
  s.w.visit.status = "East";
  Surface hole(640, 480);
  PaintHoleScreen(hole, s.AtHole());
  golden::ExpectMatchesGolden(hole, "at_hole", kGoldenFolder);

  // Cast three cells east and watch for 20 ticks.
  Cast(s.c, 176, 144);
  AfterCastChanges changes;
  for (int tick = 0; tick < 20; ++tick) AfterCastTick(s.c, changes);
  const Rig& rig = s.w.session.ActiveRig();
  const SideViewLayout layout =
      LayoutSideView(640, 480, 72, &s.scenery, s.w.hole().habitatValue, true, 65.0f);
  const Surface water = MakeWaterPicture(layout, MakeRgb(0, 60, 120), s.w.visit, s.w.random);
  SideViewPictures pictures;
  pictures.scenery = &s.scenery;
  pictures.bait = &s.baits.sprites[static_cast<size_t>(rig.baitPicture)];
  pictures.fish = [&](int slot) -> const Sprite& {
    return s.fish.sprites[s.w.world.species[static_cast<size_t>(slot)].baseSpecies];
  };
  PlaceSideViewPictures(layout, pictures, s.w.visit, s.w.session.rigs[0]);
  SideView view{s.w.world,          s.w.hole(), s.w.visit, s.w.session, s.w.character, s.w.catalogue,
                s.c.TimeOfDayNow(), layout,     pictures,  &water,      nullptr};
  // Counts the fish whose picture point falls inside the water, so the golden image is known to
  // show at least one.
  int inView = 0;
  for (const Fish& f : s.w.visit.fish) {
    const Point p = FishPicturePoint(s.w.visit, f);
    if (p.x > 0 && p.x < layout.waterWidth && p.y < layout.waterHeight) ++inView;
  }
  EXPECT_GT(inView, 0) << "fish in view";
  Surface after(640, 480);
  PaintSideView(after, view);
  golden::ExpectMatchesGolden(after, "after_cast", kGoldenFolder);
}

TEST(AfterCastScreen, TheWaterOncePerCastAndTheChartWhileTheFinderIsOn) {
  Scene s;
  Cast(s.c, 176, 144);
  AfterCastScreenState state;
  SideViewPictures pictures;
  // The first call builds the water picture at the layout's width, but no chart, since the depth
  // finder is off.
  PrepareSideView(s.c, state, pictures, 640, 480);
  EXPECT_EQ(state.water.Width(), state.layout.waterWidth);
  EXPECT_FALSE(state.chartMade);
  // The random state is unchanged after a second call, which shows the water bottom was not drawn
  // again.
  const uint32_t seed = s.w.random.State();
  PrepareSideView(s.c, state, pictures, 640, 480);
  EXPECT_EQ(s.w.random.State(), seed) << "the bottom is drawn once per cast";
  s.w.visit.depthFinderOn = true;
  PrepareSideView(s.c, state, pictures, 640, 480);
  ASSERT_TRUE(state.chartMade);
  // The chart is 256 pixels wide and reaches down to one row above the water surface, with its
  // top-left pixel in the water colour.
  EXPECT_EQ(state.chart.Width(), 256);
  EXPECT_EQ(state.chart.Height(), state.layout.surfaceY - 1);
  EXPECT_EQ(state.chart.Pixel(0, 0), MakeRgb(0, 128, 128));
  // 30 feet of chart: the bottom 7 feet down under the angler lies 7/30 of the way down.
  const int y = static_cast<int>(s.w.visit.bottomProfile[0] * state.chart.Height() / 360.0f);
  // One pixel below the bottom line is in the bottom's colour, and two above it is still in the
  // water's colour.
  EXPECT_EQ(state.chart.Pixel(0, y + 1), MakeRgb(0, 0, 128));
  EXPECT_EQ(state.chart.Pixel(0, y - 2), MakeRgb(0, 128, 128));

  // A tick moves the clock and the fish.
  const float before = s.w.session.timeLeft;
  OnAfterCastTimer(s.c, state, pictures);
  EXPECT_LT(s.w.session.timeLeft, before);
}

}  // namespace
}  // namespace b3

/*
 * Lays out the side view, draws its per-cast water picture and depth chart, and places the fish,
 * lure and float pictures on the water. LayoutSideView fixes the panel, water and surface
 * positions from the window size and the scenery. MakeWaterPicture and MakeDepthFinderChart draw
 * from the visit's bottom profile. The picture-point functions turn rig and fish state into water
 * coordinates. PlaceSideViewPictures uses them to move each picture's screen record and collect
 * what moved, which SideViewRedraw may widen to the whole water.
 */
#include "game/fishing/side_view.h"

#include <algorithm>
#include <cmath>

#include "game/base/format.h"
#include "game/fishing/fishing_context.h"
#include "game/graphics/bitmap/palette.h"
#include "game/platform/text.h"

namespace b3 {

namespace {

constexpr Rgb kTeal = MakeRgb(0, 128, 128);
constexpr Rgb kNavy = MakeRgb(0, 0, 128);
constexpr int kNoSceneryHeight = 120;  // where the surface lies when the hole has no picture

// The place of a picture of size w x h whose point is (x, y) on the water: centred on it.
Rect PictureRect(const SideViewLayout& layout, int x, int y, int w, int h) {
  // Example: waterLeft 40, surfaceY 120, point (10, 20), size 6 x 10 gives {47, 135, 6, 10}.
  return {layout.waterLeft + x - w / 2, layout.surfaceY + y - h / 2, w, h};
}

}  // namespace

SideViewLayout LayoutSideView(int width, int height, int rodLengthInches, const Surface* scenery,
                              float habitatValue, bool clearView, float maxWaterline) {
  SideViewLayout l;
  const TextSize cell = MeasureText(Font::Default(), "X");
  l.charWidth = cell.width;
  l.lineHeight = cell.height;
  l.panelX = width - 8 * l.charWidth;
  const int usable = height - 3 * l.lineHeight;
  const int pictureWidth = scenery ? scenery->Width() : 0;
  // The water starts at the rod length, but far enough left that the scenery fits before the
  // panel, and is clamped to [0, panelX − 1]. Example: panelX 576, rod 96, picture 500 wide gives
  // min(96, 76) = 76.
  l.waterLeft = std::clamp(std::min(rodLengthInches, l.panelX - pictureWidth), 0, std::max(l.panelX - 1, 0));
  l.waterWidth = std::max(l.panelX - l.waterLeft, 1);
  // Example: habitat 30 with a clear view gives 84 pixels. A usable height of 400 at maxWaterline
  // 50 caps it at 200, so 84 stays; the result is never below 1.
  const float seen = 2.0f * habitatValue + (clearView ? 24.0f : 0.0f);
  l.waterHeight =
      std::max(static_cast<int>(std::min(seen, static_cast<float>(usable) * maxWaterline / 100.0f)), 1);
  // The water stays inside the usable height; the scenery stands on its surface.
  l.surfaceY =
      std::clamp(scenery ? scenery->Height() : kNoSceneryHeight, 0, std::max(usable - l.waterHeight, 0));
  return l;
}

Surface MakeWaterPicture(const SideViewLayout& layout, Rgb water, const HoleVisit& visit, Random& random) {
  Surface picture(layout.waterWidth, layout.waterHeight, water);
  const int height = picture.Height();
  // Foot i fills columns 2i and 2i+1 from the picture's last row up. A foot whose doubled profile
  // reaches the picture's height draws nothing.
  for (int i = 0; i < HoleVisit::kProfileFeet && 2 * i - 4 <= picture.Width(); ++i) {
    const int bottom = 2 * visit.bottomProfile[static_cast<size_t>(i)];
    if (bottom >= height) continue;
    for (int x : {2 * i, 2 * i + 1}) {
      // Each column's top is shifted by the truncated 3 − 7·Frand, giving a ragged edge, and is
      // kept at or below row 0.
      const int top = std::max(bottom - static_cast<int>(3.0f - 7.0f * random.Frand()), 0);
      picture.Line(x, height - 1, x, top, 0);
    }
  }
  return picture;
}

Surface MakeDepthFinderChart(int height, int lcrDepth, const HoleVisit& visit) {
  height = std::max(height, 1);
  Surface chart(256, height, kTeal);
  // lcrDepth·12 profile units fill the chart's height. Example: height 120, lcrDepth 10 gives
  // scale 1.
  const float scale = static_cast<float>(height) / (static_cast<float>(std::max(lcrDepth, 1)) * 12.0f);
  for (int x = 0; x < 256; ++x) {
    const int y = static_cast<int>(static_cast<float>(visit.bottomProfile[static_cast<size_t>(x)]) * scale);
    if (y < height) chart.Line(x, height - 1, x, std::max(y, 0), kNavy);
  }
  const Font font = Font::Default();
  const TextSize cell = MeasureText(font, "X");
  // Six labels at 0, 20 … 100 percent of lcrDepth, e.g. 0, 10 … 50 for 50, stepped down the right
  // edge.
  for (int k = 0; k <= 5; ++k)
    DrawText(
        chart, 256 - 4 * cell.width, static_cast<int>(static_cast<float>(height - cell.height) * k * 0.2f),
        Format("%4d", static_cast<int>(k * lcrDepth * 0.2f)), font, kNavy, TextBackground::kOpaque, kTeal);
  return chart;
}

Point FishPicturePoint(const HoleVisit& visit, const Fish& fish) {
  const float dx = fish.x - visit.AnglerX(), dy = fish.y - visit.AnglerY();
  float r = 4.0f * std::sqrt(dx * dx + dy * dy);
  // Behind the angler along the cast line the fish is drawn left of him.
  if (visit.castDirX != 0.0f ? dx * visit.castDirX < 0.0f : dy * visit.castDirY < 0.0f) r = -r;
  // The distance is scaled by 4 and then by 2, so along the line one unit is 8 pixels; depth is
  // doubled.
  return {static_cast<int>(2.0f * r), static_cast<int>(fish.depth * 2.0f)};
}

Point LurePicturePoint(const Rig& rig) {
  // Example: lineOut 30, lureDepth 2 gives (112, 48).
  return {static_cast<int>((rig.lineOut - rig.lureDepth) * 4.0f), static_cast<int>(rig.lureDepth * 24.0f)};
}

Point FloatPicturePoint(const Rig& rig) {
  const Point lure = LurePicturePoint(rig);
  // The float sits floatDepth·2 pixels above the lure, never above the surface.
  return {lure.x, static_cast<int>(
                      std::max(0.0f, rig.lureDepth * 24.0f - static_cast<float>(rig.floatDepth) * 2.0f))};
}

Rect PlaceSideViewPictures(const SideViewLayout& layout, const SideViewPictures& pictures, HoleVisit& visit,
                           Rig& rig) {
  Rect moved;
  // screen[0..1] hold the current point and [2..3] the previous one. The old rectangle is measured
  // with the new size, and only a changed point adds to the result.
  const auto place = [&](std::array<int32_t, 4>& screen, Point p, int w, int h) {
    const Rect before = PictureRect(layout, screen[0], screen[1], w, h);
    screen[2] = screen[0];
    screen[3] = screen[1];
    screen[0] = p.x;
    screen[1] = p.y;
    if (screen[0] != screen[2] || screen[1] != screen[3])
      moved = RectUnion(moved, RectUnion(before, PictureRect(layout, p.x, p.y, w, h)));
  };
  for (Fish& fish : visit.fish) {
    // Without a fish callback every fish gets size 0.
    const Sprite* sprite = pictures.fish ? &pictures.fish(fish.species) : nullptr;
    fish.pictureSize = {
        sprite ? static_cast<int>(static_cast<float>(sprite->width) * fish.pictureScale) : 0,
        sprite ? static_cast<int>(static_cast<float>(sprite->height) * fish.pictureScale) : 0};
    place(fish.screen, FishPicturePoint(visit, fish), fish.pictureSize[0], fish.pictureSize[1]);
  }
  const int bw = pictures.bait ? pictures.bait->width : 0, bh = pictures.bait ? pictures.bait->height : 0;
  place(rig.lureScreen, LurePicturePoint(rig), bw, bh);
  place(rig.floatScreen, FloatPicturePoint(rig), kFloatPictureHeight, kFloatPictureHeight);
  return moved;
}

Rect RectUnion(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectIntersection(const Rect& a, const Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that only touch give an empty result.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect SideViewRedraw(const SideViewLayout& layout, const Preferences& preferences, const Rect& moved) {
  // Any nonzero setting redraws the whole water, whatever moved.
  if (preferences.waterGraphics != 0) return layout.Water();
  return moved;
}

}  // namespace b3

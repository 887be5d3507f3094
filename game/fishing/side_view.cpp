#include "game/fishing/side_view.h"

#include <algorithm>
#include <cmath>

#include "game/base/format.h"
#include "game/fishing/fishing_context.h"
#include "game/fishing/hole_panel.h"
#include "game/graphics/bitmap/palette.h"
#include "game/platform/text.h"

namespace b3 {

namespace {

constexpr Rgb kCyan = MakeRgb(0, 255, 255);
constexpr Rgb kWhite = MakeRgb(255, 255, 255);
constexpr Rgb kYellow = MakeRgb(255, 255, 0);
constexpr Rgb kRodRed = MakeRgb(255, 0, 0);
constexpr Rgb kLineGrey = MakeRgb(192, 192, 192);
constexpr Rgb kTeal = MakeRgb(0, 128, 128);
constexpr Rgb kNavy = MakeRgb(0, 0, 128);
constexpr int kNoSceneryHeight = 120;  // where the surface lies when the hole has no picture
constexpr int kFloatWidth = 6;
constexpr int kFloatHeight = 10;

bool Daylight(float timeOfDay) { return timeOfDay >= 5.0f && timeOfDay < 21.0f; }

Rect Union(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The place of a picture of size w x h whose point is (x, y) on the water: centred on it.
Rect PictureRect(const SideViewLayout& layout, int x, int y, int w, int h) {
  return {layout.waterLeft + x - w / 2, layout.surfaceY + y - h / 2, w, h};
}

bool FishHooked(const SessionRecord& session, int i) {
  for (const Rig& rig : session.rigs)
    if (rig.hookedFish == i) return true;
  return false;
}

// The float: a red cap over a white body, upright while it floats, lying on its side when
// a fish pulls it under or it bobs.
void DrawFloat(Surface& s, int x, int y, bool pulled) {
  if (!pulled) {
    s.FillRect(x - kFloatWidth / 2, y - kFloatHeight / 2, kFloatWidth, kFloatHeight / 2, kRodRed);
    s.FillRect(x - kFloatWidth / 2, y, kFloatWidth, kFloatHeight / 2, kWhite);
  } else {
    s.FillRect(x - kFloatHeight / 2, y - kFloatWidth / 2, kFloatHeight / 2, kFloatWidth, kRodRed);
    s.FillRect(x, y - kFloatWidth / 2, kFloatHeight / 2, kFloatWidth, kWhite);
  }
}

// The rod from the angler's hands at the surface, raised by the rod lift and bent by the
// tension on the line. Returns the tip.
Point DrawRod(Surface& s, const SideViewLayout& layout, const Rig& rig, const RodSpec& rod) {
  const float angle = rig.rodLift * 10.0f * 3.14f / 180.0f;
  const float length = rod.rodParam2;
  const float bend = std::min(rig.tension * rod.rodParam8 * 16.0f, length);
  Point previous{0, layout.surfaceY};
  for (int k = 1; k <= 10; ++k) {
    const float t = static_cast<float>(k) / 10.0f;
    const Point p{static_cast<int>(t * length * std::cos(angle)),
                  layout.surfaceY - static_cast<int>(t * length * std::sin(angle) - bend * t * t)};
    s.Line(previous.x, previous.y, p.x, p.y, kRodRed, 2);
    previous = p;
  }
  return previous;
}

void DrawPanel(Surface& s, const SideView& view) {
  const SideViewLayout& l = view.layout;
  const Rig& rig = view.session.ActiveRig();
  const Font font = Font::Default();
  const int x0 = l.panelX, x1 = l.panelX + l.charWidth, h = l.lineHeight;
  const auto line = [&](int n, int x, const std::string& text, Rgb colour = kCyan) {
    DrawText(s, x, n * h, text, font, colour);
  };
  line(0, x0, "F1 Help");
  line(2, x0, "Line Out");
  line(3, x1, Format("%5d", static_cast<int>(rig.lineOut)));
  line(5, x0, " Depth");
  line(6, x1, Format("%6.1f", rig.lureDepth));
  line(8, x0, "  Drag:");
  line(9, x0, " Set Eff");
  line(10, x1, Format("%3d%c%3d", rig.drag, ' ', static_cast<int>(rig.effectiveDrag)));
  const int classTest =
      rig.line >= 0 && rig.line < kLineCount
          ? LineClassTest(view.catalogue.tackle.lines[static_cast<size_t>(rig.line)].lineClass)
          : 0;
  const Rgb force = classTest > 0 && rig.lineForce > 0.75f * static_cast<float>(classTest) ? kYellow : kCyan;
  line(12, x0, "Force On", force);
  line(13, x0, "Line, LB", force);
  const bool breaking = classTest > 0 && rig.lineForce > static_cast<float>(classTest);
  line(14, x1, Format("%6.1f", rig.lineForce), breaking ? kWhite : force);
  if (view.visit.bitingFish >= 0 && rig.hookedFish < 0 && rig.biteFelt >= 1.0f) line(17, x0, "BITE!", kWhite);
  line(19, x0, "Time Left:");
  line(20, x0, TimeLeftText(view.session.timeLeft));
  line(21, x0, TimeOfDayText(view.timeOfDay));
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
  l.waterLeft = std::clamp(std::min(rodLengthInches, l.panelX - pictureWidth), 0, std::max(l.panelX - 1, 0));
  l.waterWidth = std::max(l.panelX - l.waterLeft, 1);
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
  for (int i = 0; i < HoleVisit::kProfileFeet && 2 * i - 4 <= picture.Width(); ++i) {
    const int bottom = 2 * visit.bottomProfile[static_cast<size_t>(i)];
    if (bottom >= height) continue;
    for (int x : {2 * i, 2 * i + 1}) {
      const int top = std::max(bottom - static_cast<int>(3.0f - 7.0f * random.Frand()), 0);
      picture.Line(x, height - 1, x, top, 0);
    }
  }
  return picture;
}

Surface MakeDepthFinderChart(int height, int lcrDepth, const HoleVisit& visit) {
  height = std::max(height, 1);
  Surface chart(256, height, kTeal);
  const float scale = static_cast<float>(height) / (static_cast<float>(std::max(lcrDepth, 1)) * 12.0f);
  for (int x = 0; x < 256; ++x) {
    const int y = static_cast<int>(static_cast<float>(visit.bottomProfile[static_cast<size_t>(x)]) * scale);
    if (y < height) chart.Line(x, height - 1, x, std::max(y, 0), kNavy);
  }
  const Font font = Font::Default();
  const TextSize cell = MeasureText(font, "X");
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
  return {static_cast<int>(2.0f * r), static_cast<int>(fish.depth * 2.0f)};
}

Point LurePicturePoint(const Rig& rig) {
  return {static_cast<int>((rig.lineOut - rig.lureDepth) * 4.0f), static_cast<int>(rig.lureDepth * 24.0f)};
}

Point FloatPicturePoint(const Rig& rig) {
  const Point lure = LurePicturePoint(rig);
  return {lure.x, static_cast<int>(
                      std::max(0.0f, rig.lureDepth * 24.0f - static_cast<float>(rig.floatDepth) * 2.0f))};
}

Rect PlaceSideViewPictures(const SideViewLayout& layout, const SideViewPictures& pictures, HoleVisit& visit,
                           Rig& rig) {
  Rect moved;
  const auto place = [&](std::array<int32_t, 4>& screen, Point p, int w, int h) {
    const Rect before = PictureRect(layout, screen[0], screen[1], w, h);
    screen[2] = screen[0];
    screen[3] = screen[1];
    screen[0] = p.x;
    screen[1] = p.y;
    if (screen[0] != screen[2] || screen[1] != screen[3])
      moved = Union(moved, Union(before, PictureRect(layout, p.x, p.y, w, h)));
  };
  for (Fish& fish : visit.fish) {
    const Sprite* sprite = pictures.fish ? &pictures.fish(fish.species) : nullptr;
    fish.pictureSize = {
        sprite ? static_cast<int>(static_cast<float>(sprite->width) * fish.pictureScale) : 0,
        sprite ? static_cast<int>(static_cast<float>(sprite->height) * fish.pictureScale) : 0};
    place(fish.screen, FishPicturePoint(visit, fish), fish.pictureSize[0], fish.pictureSize[1]);
  }
  const int bw = pictures.bait ? pictures.bait->width : 0, bh = pictures.bait ? pictures.bait->height : 0;
  place(rig.lureScreen, LurePicturePoint(rig), bw, bh);
  place(rig.floatScreen, FloatPicturePoint(rig), kFloatHeight, kFloatHeight);
  return moved;
}

void PaintSideView(Surface& surface, const SideView& view) {
  const SideViewLayout& l = view.layout;
  const Rig& rig = view.session.ActiveRig();
  const bool daylight = Daylight(view.timeOfDay);
  surface.FillRect(0, 0, surface.Width(), surface.Height(), 0);
  if (daylight && view.pictures.scenery) {
    const Surface& p = *view.pictures.scenery;
    surface.Blit(l.waterLeft, l.surfaceY - p.Height(), std::min(p.Width(), l.panelX - l.waterLeft),
                 p.Height(), p, 0, 0);
  }
  // The moving pictures go onto a copy of the water, then the copy onto the screen.
  Surface water = view.water ? *view.water : Surface(l.waterWidth, l.waterHeight, 0);
  for (size_t i = 0; i < view.visit.fish.size(); ++i) {
    const Fish& fish = view.visit.fish[i];
    if (!view.pictures.fish) break;
    const Sprite& sprite = view.pictures.fish(fish.species);
    Point p = FishPicturePoint(view.visit, fish);
    if (FishHooked(view.session, static_cast<int>(i)))
      p = {static_cast<int>(rig.lineOut * 4.0f), static_cast<int>(rig.lureDepth * 24.0f)};
    const int w = static_cast<int>(static_cast<float>(sprite.width) * fish.pictureScale);
    const int h = static_cast<int>(static_cast<float>(sprite.height) * fish.pictureScale);
    const bool toTheRight = fish.screen[0] > fish.screen[2];
    DrawSprite(water, p.x - w / 2, p.y - h / 2, sprite, fish.pictureScale, toTheRight);
  }
  const Point lure = LurePicturePoint(rig);
  const bool lureShown = rig.hookedFish < 0 && rig.bait >= 0;
  if (rig.floatItem >= 0) {
    const Point f = FloatPicturePoint(rig);
    DrawFloat(water, f.x, f.y, rig.floatState >= 2);
  }
  if (lureShown && view.pictures.bait)
    DrawSprite(water, lure.x - view.pictures.bait->width / 2, lure.y - view.pictures.bait->height / 2,
               *view.pictures.bait, 1.0f, false);
  surface.Blit(l.waterLeft, l.surfaceY, water.Width(), water.Height(), water, 0, 0);

  if (daylight && rig.rod >= 0 && rig.rod < kRodCount) {
    const Point tip = DrawRod(surface, l, rig, view.catalogue.tackle.rods[static_cast<size_t>(rig.rod)]);
    surface.Line(tip.x, tip.y, l.waterLeft + lure.x, l.surfaceY + lure.y, kLineGrey, 1);
  }
  if (view.visit.depthFinderOn && view.chart)
    surface.Blit(std::max(l.panelX - view.chart->Width(), 0), 0, view.chart->Width(), view.chart->Height(),
                 *view.chart, 0, 0);
  DrawPanel(surface, view);

  const Font font = Font::Default();
  const int width = surface.Width(), height = surface.Height();
  DrawText(surface, 10, height - 14, view.visit.status, font, kCyan);
  DrawText(surface, 0, height - 40, "Player: " + view.character.name, font, kCyan);
  DrawText(surface, static_cast<int>(width * 0.5), height - 40, "Hole: " + view.hole.name, font, kCyan);
  DrawText(surface, 0, height - 27, "World: " + view.world.name, font, kCyan);
}

Rect SideViewRedraw(const SideViewLayout& layout, const Preferences& preferences, const Rect& moved) {
  if (preferences.waterGraphics != 0) return layout.Water();
  return moved;
}

}  // namespace b3

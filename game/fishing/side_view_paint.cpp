#include "game/fishing/side_view_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/base/format.h"
#include "game/fishing/fishing_context.h"
#include "game/fishing/hole_panel.h"
#include "game/platform/text.h"

namespace b3 {

namespace {

constexpr Rgb kCyan = MakeRgb(0, 255, 255);
constexpr Rgb kWhite = MakeRgb(255, 255, 255);
constexpr Rgb kYellow = MakeRgb(255, 255, 0);
constexpr Rgb kRodRed = MakeRgb(255, 0, 0);
constexpr Rgb kLineGrey = MakeRgb(192, 192, 192);
constexpr int kRodPen = 2;
constexpr int kLinePen = 1;
constexpr int kLinePiece = 32;  // pixels of line a changed rectangle covers at most

bool Daylight(float timeOfDay) { return timeOfDay >= 5.0f && timeOfDay < 21.0f; }

int Area(const Rect& r) { return r.Empty() ? 0 : r.width * r.height; }

bool Meet(const Rect& a, const Rect& b) { return !RectIntersection(a, b).Empty(); }

bool FishHooked(const SessionRecord& session, int i) {
  for (const Rig& rig : session.rigs)
    if (rig.hookedFish == i) return true;
  return false;
}

// The pixels a line from a to b drawn `pen` pixels wide may touch.
Rect LineBounds(Point a, Point b, int pen) {
  const int lo = -(pen - 1) / 2;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0 + lo, y0 + lo, std::max(a.x, b.x) - x0 + pen, std::max(a.y, b.y) - y0 + pen};
}

// The float: a red cap over a white body, upright while it floats, lying on its side when
// a fish pulls it under or it bobs.
void DrawFloat(Surface& s, int x, int y, bool pulled) {
  constexpr int w = kFloatPictureWidth, h = kFloatPictureHeight;
  if (!pulled) {
    s.FillRect(x - w / 2, y - h / 2, w, h / 2, kRodRed);
    s.FillRect(x - w / 2, y, w, h / 2, kWhite);
  } else {
    s.FillRect(x - h / 2, y - w / 2, h / 2, w, kRodRed);
    s.FillRect(x, y - w / 2, h / 2, w, kWhite);
  }
}

// The rod from the angler's hands at the surface, raised by the rod lift and bent by the
// tension on the line.
std::array<Point, 11> RodPoints(const SideViewLayout& layout, const Rig& rig, const RodSpec& rod) {
  const float angle = rig.rodLift * 10.0f * 3.14f / 180.0f;
  const float length = rod.rodParam2;
  const float bend = std::min(rig.tension * rod.rodParam8 * 16.0f, length);
  std::array<Point, 11> points{};
  points[0] = {0, layout.surfaceY};
  for (int k = 1; k <= 10; ++k) {
    const float t = static_cast<float>(k) / 10.0f;
    points[static_cast<size_t>(k)] = {
        static_cast<int>(t * length * std::cos(angle)),
        layout.surfaceY - static_cast<int>(t * length * std::sin(angle) - bend * t * t)};
  }
  return points;
}

void AddPanelTexts(std::vector<SideViewText>& texts, const SideView& view) {
  const SideViewLayout& l = view.layout;
  const Rig& rig = view.session.ActiveRig();
  const int x0 = l.panelX, x1 = l.panelX + l.charWidth, h = l.lineHeight;
  const auto line = [&](int n, int x, std::string text, Rgb colour = kCyan) {
    texts.push_back({{x, n * h}, std::move(text), colour});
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

// Where a text may draw: its cell and what a glyph may reach beyond it, to the right edge.
Rect TextArea(const SideViewLayout& l, const SideViewText& t, int width) {
  return {t.at.x - l.charWidth, t.at.y - l.lineHeight / 2, width - t.at.x + 2 * l.charWidth,
          2 * l.lineHeight};
}

// Draws the part `area` (water coordinates) of the water with its pictures onto `target`,
// whose top-left corner is the area's.
void DrawWaterArea(Surface& target, const Rect& area, const SideViewScene& scene, const Surface& water) {
  target.Blit(0, 0, area.width, area.height, water, area.x, area.y);
  for (const SideViewSprite& s : scene.sprites) {
    if (!Meet(s.place, area)) continue;
    const int x = s.place.x - area.x, y = s.place.y - area.y;
    if (s.sprite)
      DrawSprite(target, x, y, *s.sprite, s.scale, s.turned);
    else
      DrawFloat(target, x + kFloatPictureHeight / 2, y + kFloatPictureHeight / 2, s.turned);
  }
}

// The foot of the view: the panel's usable height, above the bottom texts.
int UsableHeight(const SideViewLayout& l, int height) { return height - 3 * l.lineHeight; }

// The deep: what lies below the visible water, down to the usable height. Each column goes
// on from the water's lowest pixel there (the water, or the bottom where it shows) and
// darkens to black, so that a line to a lure deeper than the angler can see runs into the
// deep instead of into nothing. Nothing is drawn in it: what is that deep stays unseen.
void MakeDeep(Surface& deep, const SideViewLayout& l, int height, const Surface& water) {
  const int rows = std::max(UsableHeight(l, height) - l.surfaceY - water.Height(), 0);
  deep.Resize(water.Width(), rows, 0);
  if (water.Height() <= 0) return;
  for (int x = 0; x < water.Width(); ++x) {
    const Rgb c = water.Pixel(x, water.Height() - 1);
    for (int y = 0; y < rows; ++y) {
      const int left = rows - y;  // of rows + 1: a step darker than the water at once
      const auto part = [&](uint8_t v) { return static_cast<uint8_t>(v * left / (rows + 1)); };
      deep.SetPixel(x, y, MakeRgb(part(RedOf(c)), part(GreenOf(c)), part(BlueOf(c))));
    }
  }
}

// Draws the part `area` (client coordinates) of the view onto `target`, whose top-left
// corner is the area's and which is black there: everything a whole paint draws there, in
// the same order.
void DrawViewArea(Surface& target, const Rect& area, const SideViewLayout& l, const SideViewScene& scene,
                  const Surface& waterShown, const Surface& deep, int width) {
  const int ox = area.x, oy = area.y;
  if (const Surface* p = scene.scenery)
    target.Blit(l.waterLeft - ox, l.surfaceY - p->Height() - oy, std::min(p->Width(), l.panelX - l.waterLeft),
                p->Height(), *p, 0, 0);
  target.Blit(l.waterLeft - ox, l.surfaceY - oy, waterShown.Width(), waterShown.Height(), waterShown, 0, 0);
  target.Blit(l.waterLeft - ox, l.surfaceY + waterShown.Height() - oy, deep.Width(), deep.Height(), deep, 0,
              0);
  if (scene.rodShown) {
    for (size_t k = 1; k < scene.rod.size(); ++k) {
      const Point a = scene.rod[k - 1], b = scene.rod[k];
      if (Meet(LineBounds(a, b, kRodPen), area))
        target.Line(a.x - ox, a.y - oy, b.x - ox, b.y - oy, kRodRed, kRodPen);
    }
    const Point tip = scene.rod.back(), end = scene.lineEnd;
    if (Meet(LineBounds(tip, end, kLinePen), area))
      target.Line(tip.x - ox, tip.y - oy, end.x - ox, end.y - oy, kLineGrey, kLinePen);
  }
  if (const Surface* chart = scene.chart)
    target.Blit(std::max(l.panelX - chart->Width(), 0) - ox, -oy, chart->Width(), chart->Height(), *chart, 0,
                0);
  const Font font = Font::Default();
  for (const SideViewText& t : scene.texts)
    if (Meet(TextArea(l, t, width), area))
      DrawText(target, t.at.x - ox, t.at.y - oy, t.text, font, t.colour, TextBackground::kTransparent);
}

// Adds a rectangle to redraw, merged with those it mostly overlaps.
void AddDirty(std::vector<Rect>& dirty, Rect r, const Rect& bounds) {
  r = RectIntersection(r, bounds);
  if (r.Empty()) return;
  for (size_t i = 0; i < dirty.size();) {
    const Rect both = RectUnion(dirty[i], r);
    if (Meet(dirty[i], r) && Area(both) <= Area(dirty[i]) + Area(r)) {
      r = both;
      dirty[i] = dirty.back();
      dirty.pop_back();
      i = 0;
    } else {
      ++i;
    }
  }
  dirty.push_back(r);
}

// The pixels a thin line may touch, in pieces, so that a long slanting line does not make
// its whole bounding box dirty.
void AddLine(std::vector<Rect>& dirty, Point a, Point b, const Rect& bounds) {
  const int dx = b.x - a.x, dy = b.y - a.y;
  const int n = std::max(std::abs(dx), std::abs(dy));
  const int pieces = std::max(1, (n + kLinePiece - 1) / kLinePiece);
  Point from = a;
  for (int j = 1; j <= pieces; ++j) {
    const Point to = j == pieces ? b : Point{a.x + dx * j / pieces, a.y + dy * j / pieces};
    const Rect r = LineBounds(from, to, kLinePen);
    // A stepped line strays up to a pixel from the straight one between whole points.
    AddDirty(dirty, {r.x - 2, r.y - 2, r.width + 4, r.height + 4}, bounds);
    from = to;
  }
}

// Old and new places of the water's pictures that differ.
void FindWaterChanges(const SideViewScene& before, const SideViewScene& now, const Rect& bounds,
                      std::vector<Rect>& dirty) {
  const size_t n = std::max(before.sprites.size(), now.sprites.size());
  for (size_t i = 0; i < n; ++i) {
    const SideViewSprite* a = i < before.sprites.size() ? &before.sprites[i] : nullptr;
    const SideViewSprite* b = i < now.sprites.size() ? &now.sprites[i] : nullptr;
    if (a && b && *a == *b) continue;
    if (a && b && Meet(a->place, b->place)) {
      AddDirty(dirty, RectUnion(a->place, b->place), bounds);
      continue;
    }
    if (a) AddDirty(dirty, a->place, bounds);
    if (b) AddDirty(dirty, b->place, bounds);
  }
}

// The rod, the line and the texts where they changed.
void FindViewChanges(const SideViewShown& shown, const SideViewScene& now, const Rect& bounds,
                     std::vector<Rect>& dirty) {
  const SideViewScene& before = shown.scene;
  const SideViewLayout& l = shown.layout;
  const bool rodMoved = before.rodShown != now.rodShown || before.rod != now.rod;
  const bool lineMoved =
      before.rodShown != now.rodShown || before.rod.back() != now.rod.back() || before.lineEnd != now.lineEnd;
  for (const SideViewScene* s : {&before, &now}) {
    if (!s->rodShown) continue;
    if (rodMoved)
      for (size_t k = 1; k < s->rod.size(); ++k)
        AddDirty(dirty, LineBounds(s->rod[k - 1], s->rod[k], kRodPen), bounds);
    if (lineMoved) AddLine(dirty, s->rod.back(), s->lineEnd, bounds);
  }
  const size_t n = std::max(before.texts.size(), now.texts.size());
  for (size_t i = 0; i < n; ++i) {
    const SideViewText* a = i < before.texts.size() ? &before.texts[i] : nullptr;
    const SideViewText* b = i < now.texts.size() ? &now.texts[i] : nullptr;
    if (a && b && *a == *b) continue;
    if (a) AddDirty(dirty, TextArea(l, *a, shown.width), bounds);
    if (b) AddDirty(dirty, TextArea(l, *b, shown.width), bounds);
  }
}

void PaintWhole(Surface& surface, const SideView& view, SideViewShown& shown, SideViewScene scene,
                const Surface& water) {
  shown.waterShown.Resize(water.Width(), water.Height());
  DrawWaterArea(shown.waterShown, {0, 0, water.Width(), water.Height()}, scene, water);
  MakeDeep(shown.deep, view.layout, surface.Height(), water);
  const Rect all{0, 0, surface.Width(), surface.Height()};
  surface.Fill(0);
  DrawViewArea(surface, all, view.layout, scene, shown.waterShown, shown.deep, surface.Width());
  shown.valid = true;
  shown.window = &surface;
  shown.width = surface.Width();
  shown.height = surface.Height();
  shown.layout = view.layout;
  shown.water = view.water;
  shown.scene = std::move(scene);
  shown.redrawn = Area(all);
}

}  // namespace

SideViewScene MakeSideViewScene(const SideView& view, int width, int height) {
  const SideViewLayout& l = view.layout;
  const Rig& rig = view.session.ActiveRig();
  SideViewScene scene;
  const bool daylight = Daylight(view.timeOfDay);
  if (daylight) scene.scenery = view.pictures.scenery;
  if (view.pictures.fish) {
    scene.sprites.reserve(view.visit.fish.size() + 2);
    for (size_t i = 0; i < view.visit.fish.size(); ++i) {
      const Fish& fish = view.visit.fish[i];
      const Sprite& sprite = view.pictures.fish(fish.species);
      Point p = FishPicturePoint(view.visit, fish);
      if (FishHooked(view.session, static_cast<int>(i)))
        p = {static_cast<int>(rig.lineOut * 4.0f), static_cast<int>(rig.lureDepth * 24.0f)};
      const int w = static_cast<int>(static_cast<float>(sprite.width) * fish.pictureScale);
      const int h = static_cast<int>(static_cast<float>(sprite.height) * fish.pictureScale);
      scene.sprites.push_back(
          {&sprite, {p.x - w / 2, p.y - h / 2, w, h}, fish.pictureScale, fish.screen[0] > fish.screen[2]});
    }
  }
  const Point lure = LurePicturePoint(rig);
  if (rig.floatItem >= 0) {
    const Point f = FloatPicturePoint(rig);
    constexpr int side = kFloatPictureHeight;
    scene.sprites.push_back(
        {nullptr, {f.x - side / 2, f.y - side / 2, side, side}, 1.0f, rig.floatState >= 2});
  }
  if (rig.hookedFish < 0 && rig.bait >= 0 && view.pictures.bait) {
    const Sprite& bait = *view.pictures.bait;
    scene.sprites.push_back(
        {&bait, {lure.x - bait.width / 2, lure.y - bait.height / 2, bait.width, bait.height}});
  }
  if (daylight && rig.rod >= 0 && rig.rod < kRodCount) {
    scene.rodShown = true;
    scene.rod = RodPoints(l, rig, view.catalogue.tackle.rods[static_cast<size_t>(rig.rod)]);
    scene.lineEnd = {l.waterLeft + lure.x, l.surfaceY + lure.y};
    // A lure below the deep: the line ends where the view does, above the bottom texts.
    const Point tip = scene.rod.back();
    const int foot = UsableHeight(l, height) - 1;
    if (scene.lineEnd.y > foot && scene.lineEnd.y > tip.y)
      scene.lineEnd = {tip.x + (scene.lineEnd.x - tip.x) * (foot - tip.y) / (scene.lineEnd.y - tip.y), foot};
  }
  if (view.visit.depthFinderOn) scene.chart = view.chart;
  scene.texts.reserve(24);
  AddPanelTexts(scene.texts, view);
  scene.texts.push_back({{10, height - 14}, view.visit.status, kCyan});
  scene.texts.push_back({{0, height - 40}, "Player: " + view.character.name, kCyan});
  scene.texts.push_back({{static_cast<int>(width * 0.5), height - 40}, "Hole: " + view.hole.name, kCyan});
  scene.texts.push_back({{0, height - 27}, "World: " + view.world.name, kCyan});
  return scene;
}

void PaintSideViewChanges(Surface& surface, const SideView& view, SideViewShown& shown) {
  const SideViewLayout& l = view.layout;
  const Surface* water = view.water;
  if (!water) {
    if (shown.blankWater.Width() != l.waterWidth || shown.blankWater.Height() != l.waterHeight)
      shown.blankWater.Resize(l.waterWidth, l.waterHeight, 0);
    water = &shown.blankWater;
  }
  const int width = surface.Width(), height = surface.Height();
  SideViewScene scene = MakeSideViewScene(view, width, height);

  if (!shown.valid || shown.window != &surface || shown.width != width || shown.height != height ||
      shown.layout != l || shown.water != view.water || shown.scene.scenery != scene.scenery ||
      shown.scene.chart != scene.chart || shown.waterShown.Width() != water->Width() ||
      shown.waterShown.Height() != water->Height()) {
    PaintWhole(surface, view, shown, std::move(scene), *water);
    return;
  }

  // The water's pictures that moved, composed again over the water picture.
  shown.waterDirty.clear();
  FindWaterChanges(shown.scene, scene, {0, 0, water->Width(), water->Height()}, shown.waterDirty);
  for (const Rect& r : shown.waterDirty) {
    shown.scratch.Resize(r.width, r.height);
    DrawWaterArea(shown.scratch, r, scene, *water);
    shown.waterShown.Blit(r.x, r.y, r.width, r.height, shown.scratch, 0, 0);
  }

  // Every changed rectangle of the window, composed off screen and copied.
  const Rect bounds{0, 0, width, height};
  shown.dirty.clear();
  for (const Rect& r : shown.waterDirty)
    AddDirty(shown.dirty, {r.x + l.waterLeft, r.y + l.surfaceY, r.width, r.height}, bounds);
  FindViewChanges(shown, scene, bounds, shown.dirty);
  const bool noting = TextNoting();
  SetTextNoting(false);
  shown.redrawn = 0;
  for (const Rect& r : shown.dirty) {
    shown.scratch.Resize(r.width, r.height, 0);
    DrawViewArea(shown.scratch, r, l, scene, shown.waterShown, shown.deep, width);
    surface.Blit(r.x, r.y, r.width, r.height, shown.scratch, 0, 0);
    shown.redrawn += Area(r);
  }
  // The texts copied with them stay texts for a zoomed window, which draws them sharp.
  for (const SideViewText& t : scene.texts) {
    const Rect cell = TextArea(l, t, width);
    if (std::any_of(shown.dirty.begin(), shown.dirty.end(), [&](const Rect& r) { return Meet(cell, r); }))
      NoteCopiedText(surface, t.at.x, t.at.y, t.text, Font::Default(), t.colour);
  }
  SetTextNoting(noting);
  // The window lists every text it shows, drawn now or before.
  for (const SideViewText& t : scene.texts) NoteText(t.at.x, t.at.y, t.text, Font::Default(), t.colour);
  shown.scene = std::move(scene);
}

void PaintSideView(Surface& surface, const SideView& view) {
  SideViewShown shown;
  PaintSideViewChanges(surface, view, shown);
}

}  // namespace b3

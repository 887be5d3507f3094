// The scenery picture files the after-cast view shows above the water (evscen0.b3 ...
// evscen7.b3, hwyb.b3, brn.b3): bitmap files in the data folder, painted from the recipes
// in content/scenery. A recipe is a stack of layers painted in order:
//
//   scenery FILE "what it shows" WIDTH HEIGHT
//     sky TOP HORIZON                      a gradient over the whole picture
//     sun X Y R COLOUR
//     clouds SEED COUNT COLOUR             soft clouds in the upper half
//     hills SEED BASE AMPLITUDE COLOUR     a far ridge standing on row BASE
//     ground TOP COLOUR [DARK]             land from row TOP down
//     trees deciduous|conifer|willow SEED X0 X1 BASE HEIGHT DARK LIGHT [SPACING]
//     water TOP COLOUR DEEP                water from row TOP to the foot, with ripples
//     reeds SEED X0 X1 BASE HEIGHT COLOUR
//     rocks SEED X0 X1 BASE SIZE COLOUR
//     dock X BASE LENGTH COLOUR            a pier running out from the bank
//     boat X BASE LENGTH HULL [TRIM]
//     house X BASE WIDTH HEIGHT WALL ROOF
//     barn X BASE WIDTH HEIGHT WALL ROOF   a barn with a gambrel roof and white trim
//     silo X BASE WIDTH HEIGHT COLOUR
//     bridge DECK THICKNESS PIERS COLOUR   a highway bridge across the picture, with cars
//     <shape lines, see art_shapes.h>
//   end
// Rows and columns are picture pixels (0 at the top left).
#include <algorithm>
#include <cmath>

#include "game/base/random.h"
#include "game/graphics/bitmap/bitmap_format.h"
#include "tools/datac/art_canvas.h"
#include "tools/datac/art_shapes.h"
#include "tools/datac/generator.h"
#include "tools/datac/picture_resources_writer.h"

namespace b3::datac {

namespace {

constexpr float kPi = 3.14159265f;

// Word 0 is the operation, so F(l, 1) is the first argument.
float F(const SourceLine& l, size_t i) { return static_cast<float>(l.Number(i)); }
Colour C(Rgb c) { return Colour::FromRgb(c); }

// Mixes top into bottom between rows y0 and y1, clamped outside them; y0 = 40 and y1 = 120 give an
// even mix at row 80. The max with 1 keeps the division defined when y1 <= y0.
Paint Vertical(Rgb top, Rgb bottom, float y0, float y1) {
  const Colour a = C(top), b = C(bottom);
  return Paint{
      [=](float, float y) { return Mix(a, b, std::clamp((y - y0) / std::max(1.0f, y1 - y0), 0.f, 1.f)); }};
}

// The gradient ends at 80% of the height, so the lowest fifth is plain HORIZON colour; with a
// height of 200 that means rows 160 and below.
void Sky(ArtCanvas& c, const SourceLine& l) {
  const float h = static_cast<float>(c.Height());
  c.FillRegion(
      0, 0, static_cast<float>(c.Width()), h, [](float, float) { return true; },
      Vertical(ParseColour(l, 1), ParseColour(l, 2), 0, h * 0.8f));
}

// Each cloud is six blobs drawn at 0.55 opacity around a centre that lies between 8% and 38% of
// the height. The blobs spread up to twice the cloud size sideways and 0.4 times it up or down.
void Clouds(ArtCanvas& c, const SourceLine& l) {
  Random random(static_cast<uint32_t>(l.Int(1)));
  const int count = l.Int(2);
  const Rgb colour = ParseColour(l, 3);
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  for (int i = 0; i < count; ++i) {
    const float cx = w * random.Frand(), cy = h * (0.08f + 0.3f * random.Frand());
    const float size = h * (0.05f + 0.06f * random.Frand());
    for (int k = 0; k < 6; ++k) {
      const float dx = (random.Frand() - 0.5f) * size * 4, dy = (random.Frand() - 0.5f) * size * 0.8f;
      c.FillEllipse(cx + dx, cy + dy, size * (1.0f + random.Frand()), size * (0.6f + 0.4f * random.Frand()),
                    Solid(colour, 0.55f));
    }
  }
}

// A ridge line: a sum of a few waves.
float Ridge(Random& random, std::vector<float>& phases, float x, float w) {
  // The phases are drawn once, on the first call, and then reused for every x, so the ridge is one
  // continuous curve. Only the first three are used.
  if (phases.empty())
    for (int i = 0; i < 6; ++i) phases.push_back(random.Frand() * 6.28f);
  float v = 0;
  for (int i = 0; i < 3; ++i)
    v +=
        std::sin(x / w * kPi * (1.5f + 2.3f * static_cast<float>(i)) + phases[i]) / static_cast<float>(i + 1);
  // Three sines with 1.5, 3.8 and 6.1 half-waves across the width are weighted 1, 1/2 and 1/3.
  // Dividing their peak of about 1.83 by 1.8 keeps the result near -1..1.
  return v / 1.8f;
}

void Hills(ArtCanvas& c, const SourceLine& l) {
  Random random(static_cast<uint32_t>(l.Int(1)));
  std::vector<float> phases;
  const float base = F(l, 2), amplitude = F(l, 3);
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  std::vector<float> top(static_cast<size_t>(c.Width()) + 1);
  for (size_t x = 0; x < top.size(); ++x)
    top[x] = base - amplitude * (0.6f + 0.4f * Ridge(random, phases, float(x), w));
  const Colour colour = C(ParseColour(l, 4));
  c.FillRegion(
      0, 0, w, h, [&](float x, float y) { return y >= top[std::min(top.size() - 1, size_t(x))]; },
      Paint{[=](float, float y) {
        // Brightness runs from 0.9 at the base row up to 1.0 at amplitude rows above it, so the
        // higher parts of the ridge are lighter.
        return colour.Scaled(0.9f + 0.1f * std::clamp((base - y) / amplitude, 0.f, 1.f));
      }});
}

void Ground(ArtCanvas& c, const SourceLine& l) {
  const float top = F(l, 1);
  const Rgb colour = ParseColour(l, 2);
  // Without DARK the gradient runs from a colour to itself, giving flat ground.
  const Rgb dark = l.words.size() > 3 ? ParseColour(l, 3) : colour;
  c.FillRegion(
      0, top, static_cast<float>(c.Width()), static_cast<float>(c.Height()),
      [=](float, float y) { return y >= top; }, Vertical(colour, dark, top, static_cast<float>(c.Height())));
}

void DeciduousTree(ArtCanvas& c, Random& random, float x, float base, float height, Colour dark, Colour light,
                   bool willow) {
  // The trunk rises 55% of the height. Nine crown blobs follow, shaded lighter the higher and
  // further left they sit. A willow's blobs are stretched tall and pushed down, so the crown
  // droops.
  const float crown = height * (0.32f + 0.1f * random.Frand());
  c.StrokeLine(x, base, x, base - height * 0.55f, std::max(1.5f, height * 0.07f), Solid(0x4A3A28));
  const float cy = base - height + crown;
  for (int k = 0; k < 9; ++k) {
    const float dx = (random.Frand() - 0.5f) * crown * 1.5f, dy = (random.Frand() - 0.5f) * crown;
    const float r = crown * (0.5f + 0.3f * random.Frand());
    const Colour shade = Mix(dark, light, std::clamp(0.7f - dy / crown - dx / crown * 0.3f, 0.f, 1.f));
    if (willow) {
      c.FillEllipse(x + dx, cy + dy + r * 0.6f, r * 0.8f, r * 1.5f, Solid(shade.ToRgb()));
    } else {
      c.FillEllipse(x + dx, cy + dy, r, r * 0.9f, Solid(shade.ToRgb()));
    }
  }
}

void ConiferTree(ArtCanvas& c, Random& random, float x, float base, float height, Colour dark, Colour light) {
  // Four triangles, each starting 20% lower and spreading wider than the one before (0.55 up to
  // 1.0 of half), build the conifer from the top down.
  const float half = height * (0.2f + 0.06f * random.Frand());
  c.StrokeLine(x, base, x, base - height * 0.2f, std::max(1.2f, height * 0.05f), Solid(0x4A3420));
  for (int tier = 0; tier < 4; ++tier) {
    const float top = base - height + static_cast<float>(tier) * height * 0.2f;
    const float bottom = top + height * 0.38f;
    const float spread = half * (0.55f + 0.15f * static_cast<float>(tier));
    const Colour shade = Mix(dark, light, 0.2f + 0.15f * static_cast<float>(tier) * random.Frand());
    c.FillPolygon({{x, top}, {x + spread, bottom}, {x - spread, bottom}}, Solid(shade.ToRgb()));
  }
}

void Trees(ArtCanvas& c, const SourceLine& l) {
  const std::string kind = l.Word(1);
  Random random(static_cast<uint32_t>(l.Int(2)));
  const float x0 = F(l, 3), x1 = F(l, 4), base = F(l, 5), height = F(l, 6);
  const Colour dark = C(ParseColour(l, 7)), light = C(ParseColour(l, 8));
  const float spacing = l.words.size() > 9 ? F(l, 9) : height * 0.45f;
  // "mixed" is accepted too, making about 40% of its trees conifers.
  if (kind != "deciduous" && kind != "conifer" && kind != "willow" && kind != "mixed")
    l.Fail("unknown trees " + kind);
  // Each step is 0.6-1.4 times SPACING, which defaults to 45% of HEIGHT. Each tree's height varies
  // from 75% to 125% and its foot drops up to 8% of HEIGHT, so the row doesn't look even.
  for (float x = x0; x <= x1; x += spacing * (0.6f + 0.8f * random.Frand())) {
    const float h = height * (0.75f + 0.5f * random.Frand());
    const float b = base + random.Frand() * height * 0.08f;
    const bool conifer = kind == "conifer" || (kind == "mixed" && random.Frand() < 0.4f);
    if (conifer) {
      ConiferTree(c, random, x, b, h, dark, light);
    } else {
      DeciduousTree(c, random, x, b, h, dark, light, kind == "willow");
    }
  }
}

void Water(ArtCanvas& c, const SourceLine& l) {
  const float top = F(l, 1), h = static_cast<float>(c.Height()), w = static_cast<float>(c.Width());
  c.FillRegion(
      0, top, w, h, [=](float, float y) { return y >= top; },
      Vertical(ParseColour(l, 2), ParseColour(l, 3), top, h));
  // Ripples: short light strokes, denser toward the foot.
  Random random(static_cast<uint32_t>(top * 7 + 1));
  const Rgb light = Mix(C(ParseColour(l, 2)), Colour{255, 255, 255}, 0.35f).ToRgb();
  // One ripple for every 90 square pixels of water: 320 wide with 60 water rows gives 213. Their
  // length grows from 2 at the surface to up to 8 at the foot.
  const int count = static_cast<int>(w * (h - top) / 90);
  for (int i = 0; i < count; ++i) {
    const float y = top + 1 + (h - top - 1) * random.Frand();
    const float x = w * random.Frand(), len = 2 + 6 * random.Frand() * (y - top) / (h - top);
    c.StrokeLine(x, y, x + len, y, 0.6f, Solid(light, 0.5f));
  }
}

void Reeds(ArtCanvas& c, const SourceLine& l) {
  Random random(static_cast<uint32_t>(l.Int(1)));
  const float x0 = F(l, 2), x1 = F(l, 3), base = F(l, 4), height = F(l, 5);
  const Colour colour = C(ParseColour(l, 6));
  // Stems stand 1.2-3.2 pixels apart at 50-110% of HEIGHT, leaning up to 15% of their length.
  // About a quarter of them get a brown head near the tip.
  for (float x = x0; x <= x1; x += 1.2f + 2.0f * random.Frand()) {
    const float h = height * (0.5f + 0.6f * random.Frand()), lean = (random.Frand() - 0.5f) * h * 0.3f;
    c.StrokeLine(x, base, x + lean, base - h, 0.8f,
                 Solid(colour.Scaled(0.8f + 0.4f * random.Frand()).ToRgb()));
    if (random.Frand() < 0.25f) c.FillEllipse(x + lean * 0.9f, base - h * 0.88f, 0.9f, 2.4f, Solid(0x5A3A20));
  }
}

void Rocks(ArtCanvas& c, const SourceLine& l) {
  Random random(static_cast<uint32_t>(l.Int(1)));
  const float x0 = F(l, 2), x1 = F(l, 3), base = F(l, 4), size = F(l, 5);
  const Colour colour = C(ParseColour(l, 6));
  // Rocks are spaced 0.8-1.8 times SIZE apart. Each ellipse's centre sits 0.4 r above BASE with a
  // half-height of 0.6 r, so its lower edge sinks 0.2 r below BASE.
  for (float x = x0; x <= x1; x += size * (0.8f + random.Frand())) {
    const float r = size * (0.4f + 0.6f * random.Frand());
    const Colour top = colour.Scaled(1.1f), bottom = colour.Scaled(0.7f);
    const float cy = base - r * 0.4f;
    c.FillEllipse(x, cy, r, r * 0.6f, Paint{[=](float, float y) {
                    // Shading runs from 1.1 times the colour at the ellipse's top edge (cy - 0.6
                    // r) to 0.7 times it at the bottom edge.
                    return Mix(top, bottom, std::clamp((y - cy + r * 0.6f) / (r * 1.2f), 0.f, 1.f));
                  }});
  }
}

void Dock(ArtCanvas& c, const SourceLine& l) {
  const float x = F(l, 1), base = F(l, 2), length = F(l, 3);
  const Colour wood = C(ParseColour(l, 4));
  // The deck slopes from 3 pixels above BASE at the bank end to 1 above at the far end. Posts
  // every 8 pixels hang 5 below it, and a lighter line marks the top edge.
  c.FillPolygon({{x, base - 3}, {x + length, base - 1}, {x + length, base + 1}, {x, base}},
                Solid(wood.ToRgb()));
  for (float px = x + 2; px < x + length; px += 8)
    c.StrokeLine(px, base, px, base + 5, 1.3f, Solid(wood.Scaled(0.6f).ToRgb()));
  c.StrokeLine(x, base - 3, x + length, base - 1, 0.6f, Solid(wood.Scaled(1.2f).ToRgb()));
}

void Boat(ArtCanvas& c, const SourceLine& l) {
  const float x = F(l, 1), base = F(l, 2), length = F(l, 3);
  const Rgb hull = ParseColour(l, 4);
  const Rgb trim = l.words.size() > 5 ? ParseColour(l, 5) : 0xF0F0F0;
  // The hull is 18% of the length high and narrows to 10-85% of the length at the waterline. A
  // cabin between 45% and 70% of the length rises to 1.8 times the hull's height.
  const float h = length * 0.18f;
  c.FillPolygon(
      {{x, base - h}, {x + length, base - h}, {x + length * 0.85f, base}, {x + length * 0.1f, base}},
      Solid(hull));
  c.StrokeLine(x, base - h, x + length, base - h, 0.8f, Solid(trim));
  c.FillPolygon({{x + length * 0.45f, base - h},
                 {x + length * 0.7f, base - h},
                 {x + length * 0.66f, base - h * 1.8f},
                 {x + length * 0.5f, base - h * 1.8f}},
                Solid(C(trim).Scaled(0.85f).ToRgb()));
}

void House(ArtCanvas& c, const SourceLine& l, bool barn) {
  const float x = F(l, 1), base = F(l, 2), w = F(l, 3), h = F(l, 4);
  const Colour wall = C(ParseColour(l, 5)), roof = C(ParseColour(l, 6));
  // The walls take the lower 60% of HEIGHT and the roof the rest. The roof overhangs each wall by
  // 2 pixels.
  const float eaves = base - h * 0.6f;
  c.FillPolygon({{x, base}, {x, eaves}, {x + w, eaves}, {x + w, base}}, Solid(wall.ToRgb()));
  if (barn) {
    // A gambrel roof, white trim, a big door with its cross.
    c.FillPolygon({{x - 2, eaves},
                   {x + w * 0.12f, base - h * 0.88f},
                   {x + w * 0.5f, base - h},
                   {x + w * 0.88f, base - h * 0.88f},
                   {x + w + 2, eaves}},
                  Solid(roof.ToRgb()));
    // The door spans the middle 30% of the width and 45% of the height. It gets a trim cross and
    // outline, and the walls get a trim outline. A dark square near the peak forms a loft window.
    const float dx0 = x + w * 0.35f, dx1 = x + w * 0.65f, dy = base - h * 0.45f;
    c.FillPolygon({{dx0, base}, {dx0, dy}, {dx1, dy}, {dx1, base}}, Solid(wall.Scaled(0.75f).ToRgb()));
    const Paint trim = Solid(0xF0F0E8);
    c.StrokeLine(dx0, dy, dx1, base, 1.0f, trim);
    c.StrokeLine(dx1, dy, dx0, base, 1.0f, trim);
    c.StrokePath({{dx0, base}, {dx0, dy}, {dx1, dy}, {dx1, base}}, 1.0f, trim);
    c.StrokePath({{x, base}, {x, eaves}, {x + w, eaves}, {x + w, base}}, 1.0f, trim);
    c.FillPolygon({{x + w * 0.44f, base - h * 0.82f},
                   {x + w * 0.56f, base - h * 0.82f},
                   {x + w * 0.56f, base - h * 0.7f},
                   {x + w * 0.44f, base - h * 0.7f}},
                  Solid(0x2A2A2A));
  } else {
    c.FillPolygon({{x - 2, eaves}, {x + w * 0.5f, base - h}, {x + w + 2, eaves}}, Solid(roof.ToRgb()));
    // Windows start at 15% of the width and step by 30% while below 80%, which gives three of them
    // at 15%, 45% and 75%, each 3 pixels under the eaves.
    for (float wx = x + w * 0.15f; wx < x + w * 0.8f; wx += w * 0.3f)
      c.FillPolygon({{wx, eaves + 3},
                     {wx + w * 0.15f, eaves + 3},
                     {wx + w * 0.15f, eaves + 3 + h * 0.15f},
                     {wx, eaves + 3 + h * 0.15f}},
                    Solid(0x3A4A5A));
  }
}

void Silo(ArtCanvas& c, const SourceLine& l) {
  const float x = F(l, 1), base = F(l, 2), w = F(l, 3), h = F(l, 4);
  const Colour colour = C(ParseColour(l, 5));
  c.FillRegion(
      x, base - h, x + w, base, [](float, float) { return true; },
      Paint{[=](float px, float) { return colour.Scaled(0.75f + 0.4f * std::sin(kPi * (px - x) / w)); }});
  c.FillEllipse(x + w / 2, base - h, w / 2, w / 2.5f, Solid(0x8A8A90));
  for (float y = base - h + 4; y < base; y += 5)
    c.StrokeLine(x, y, x + w, y, 0.5f, Solid(colour.Scaled(0.6f).ToRgb(), 0.5f));
}

void Bridge(ArtCanvas& c, const SourceLine& l) {
  const float deck = F(l, 1), thick = F(l, 2);
  const int piers = l.Int(3);
  const Colour concrete = C(ParseColour(l, 4));
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  // Piers down to the water, the deck, its shadowed face, the railing and a few cars.
  for (int i = 0; i < piers; ++i) {
    // Pier i sits at the centre of its slice of the width, so 4 piers on a 320-wide picture stand
    // at 40, 120, 200 and 280. Each narrows from 10 to 8 pixels, with a darker left strip. The
    // piers are painted before the deck so the deck covers their tops.
    const float px = w * (static_cast<float>(i) + 0.5f) / static_cast<float>(piers);
    c.FillPolygon({{px - 5, deck}, {px + 5, deck}, {px + 4, h}, {px - 4, h}},
                  Solid(concrete.Scaled(0.8f).ToRgb()));
    c.FillPolygon({{px - 5, deck}, {px - 2, deck}, {px - 2, h}, {px - 4, h}},
                  Solid(concrete.Scaled(0.65f).ToRgb()));
  }
  c.FillPolygon({{0, deck - thick}, {w, deck - thick}, {w, deck}, {0, deck}}, Solid(concrete.ToRgb()));
  // The lowest 2 rows of the deck are painted darker as its shadowed face. The railing runs 4
  // pixels above the deck's top, with posts every 6 pixels.
  c.FillPolygon({{0, deck - 2}, {w, deck - 2}, {w, deck}, {0, deck}}, Solid(concrete.Scaled(0.6f).ToRgb()));
  const float rail = deck - thick;
  c.StrokeLine(0, rail - 4, w, rail - 4, 1.0f, Solid(concrete.Scaled(0.9f).ToRgb()));
  for (float x = 2; x < w; x += 6)
    c.StrokeLine(x, rail, x, rail - 4, 0.7f, Solid(concrete.Scaled(0.85f).ToRgb()));
  Random random(static_cast<uint32_t>(deck * 13));
  const Rgb colours[] = {0xC03030, 0x3050A0, 0xE0E0E0, 0x303030, 0xD0B030};
  // The cars are 16 pixels long, start 20-50 pixels in and stand 50-140 apart. They stop 20 pixels
  // short of the right edge, and each takes one of the five body colours, picked by the random
  // draw.
  for (float x = 20 + 30 * random.Frand(); x < w - 20; x += 50 + 90 * random.Frand()) {
    const Rgb body = colours[random.Next() % 5];
    c.FillPolygon({{x, rail - 1},
                   {x + 16, rail - 1},
                   {x + 15, rail - 5},
                   {x + 11, rail - 8},
                   {x + 4, rail - 8},
                   {x + 1, rail - 5}},
                  Solid(body));
    c.FillPolygon({{x + 5, rail - 7}, {x + 10, rail - 7}, {x + 12, rail - 5}, {x + 4, rail - 5}},
                  Solid(0x9AB0C8));
  }
}

// Layers paint in the order the recipe lists them. A word this switch doesn't know goes to
// PaintShapeLine, and the line fails only when that doesn't know it either.
void PaintSceneryLine(ArtCanvas& c, const SourceLine& l) {
  const std::string& op = l.Word(0);
  if (op == "sky")
    Sky(c, l);
  else if (op == "sun")
    c.FillEllipse(F(l, 1), F(l, 2), F(l, 3), F(l, 3), Solid(ParseColour(l, 4), 0.9f));
  else if (op == "clouds")
    Clouds(c, l);
  else if (op == "hills")
    Hills(c, l);
  else if (op == "ground")
    Ground(c, l);
  else if (op == "trees")
    Trees(c, l);
  else if (op == "water")
    Water(c, l);
  else if (op == "reeds")
    Reeds(c, l);
  else if (op == "rocks")
    Rocks(c, l);
  else if (op == "dock")
    Dock(c, l);
  else if (op == "boat")
    Boat(c, l);
  else if (op == "house")
    House(c, l, false);
  else if (op == "barn")
    House(c, l, true);
  else if (op == "silo")
    Silo(c, l);
  else if (op == "bridge")
    Bridge(c, l);
  else if (!PaintShapeLine(l, c))
    l.Fail("unknown scenery layer " + op);
}

void WriteScenery(const GeneratorContext& context) {
  const auto dir = context.contentDir / "scenery";
  if (!std::filesystem::is_directory(dir)) throw ContentError(dir.string() + ": missing");
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  // Sorting the file names fixes the order, and with it the preview numbers, whatever order the
  // directory lists its files in.
  std::sort(files.begin(), files.end());
  std::vector<ResourcePicture> previews;
  for (const auto& file : files) {
    const std::vector<SourceLine> lines = ContentLines(file);
    for (size_t i = 0; i < lines.size(); ++i) {
      const SourceLine& head = lines[i];
      // Every line outside a picture block must open one.
      if (head.Word(0) != "scenery") head.Fail("expected \"scenery\"");
      const std::string name = head.Word(1);
      // Word 2 is the quoted description, which only readers of the recipe use.
      const int width = head.Int(3), height = head.Int(4);
      if (width < 8 || height < 8 || width > 1024 || height > 512) head.Fail("picture size out of range");
      ArtCanvas canvas(width, height);
      // The inner loop stops at the "end" line, and the outer ++i then steps past it. If the lines
      // run out first, i equals the size and the picture fails at its head.
      for (++i; i < lines.size() && lines[i].Word(0) != "end"; ++i) PaintSceneryLine(canvas, lines[i]);
      if (i == lines.size()) head.Fail("no \"end\" for this picture");
      Surface picture = canvas.ResolveOpaque(0);
      const std::vector<uint8_t> bytes = EncodeBitmap24(picture);
      // The bitmap goes into the data folder under the recipe's FILE name, and only when its bytes
      // changed.
      WriteIfChanged(context.outDir / name, std::string(bytes.begin(), bytes.end()));
      previews.push_back({static_cast<int>(previews.size()), name, std::move(picture)});
    }
  }
  // The sheet is unkeyed, so every pixel of each scenery picture is shown, two to a row at full
  // size.
  WriteContactSheet(context.generatedDir / "previews" / "scenery.png", previews, 1, false);
}

// Registers the generator as "scenery", the name the tests run it by.
B3_DATA_GENERATOR("scenery", WriteScenery);

}  // namespace

}  // namespace b3::datac

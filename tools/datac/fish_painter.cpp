/*
 * Reads fish recipe files and paints each fish as a picture. A "fish" block is parsed line by line
 * into a FishRecipe holding size, body outline, tail, snout, colours, eye, mouth, gill, fins,
 * markings and extra shape lines; a "catch" block holds only shape lines and a fixed picture size.
 * PaintFish draws a catch from its shapes alone; for a fish it builds a FishGeometry, whose t (0
 * nose to 1 tail base) and v (0 back to 1 belly) coordinates every painter uses, then paints tail
 * and edge fins, body, snout, markings, paired fins, head and shapes in that order, each over the
 * last, and resolves the canvas against the key colour.
 */
#include "tools/datac/fish_painter.h"

#include <algorithm>
#include <cmath>

#include "game/base/random.h"
#include "tools/datac/art_canvas.h"
#include "tools/datac/art_shapes.h"

namespace b3::datac {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kBodyTag = 1;
constexpr int kFinTag = 2;
// Blank pixels kept around the fish; FishGeometry adds it at both ends of the width and of the
// height.
constexpr float kMargin = 2.0f;

float F(const SourceLine& line, size_t i) { return static_cast<float>(line.Number(i)); }
// Trailing words are optional this way, but a word can only be left out when every later word is
// left out too.
float Optional(const SourceLine& line, size_t i, float fallback) {
  return i < line.words.size() ? F(line, i) : fallback;
}

// The outline of the body: depth along it (0 nose .. 1 tail base) as a share of the full
// depth, elliptical in front of the deepest point and narrowing smoothly behind it.
float Profile(const FishRecipe& r, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // In front of the deepest point u runs from 1 at the nose to 0 there, so the share goes from
  // nose to 1; with widest 0.3, nose 0.2 and t 0.15, u is 0.5 and the share 0.2 + 0.8 × √0.75 ≈
  // 0.89. A body line keeps widest between 0.02 and 0.98, which keeps both divisions away from
  // zero.
  if (t <= r.widest) {
    const float u = 1.0f - t / r.widest;
    return r.nose + (1.0f - r.nose) * std::sqrt(std::max(0.0f, 1.0f - u * u));
  }
  // Behind it a half cosine falls from 1 to peduncle at t 1, flat at both ends, so the outline has
  // no kink at the deepest point.
  const float u = (t - r.widest) / (1.0f - r.widest);
  return r.peduncle + (1.0f - r.peduncle) * (0.5f + 0.5f * std::cos(kPi * u));
}

// Where everything of a fish lies in the picture.
struct FishGeometry {
  const FishRecipe& r;
  float length, depth, snoutLength, noseX, bodyLength, tailBaseX, tailEndX, midY;
  int width, height;

  // Recipe sizes are shares of length: depth 0.25 on a 100-pixel fish is 25 pixels. The picture
  // reaches above the midline by the larger of the upper body plus the tallest dorsal or adipose
  // fin and the tail's half-spread, and below likewise with anal and pelvic fins; a heterocercal
  // tail's upper lobe reaches 1.3 spreads, so it takes the larger spread on both sides.
  explicit FishGeometry(const FishRecipe& recipe) : r(recipe) {
    length = r.length;
    depth = r.depth * length;
    snoutLength = r.snout * length;
    const float tailLength = r.tailLength * length;
    noseX = kMargin + snoutLength;
    bodyLength = length - snoutLength - tailLength;
    tailBaseX = noseX + bodyLength;
    tailEndX = tailBaseX + tailLength;
    float finUp = 0.0f, finDown = 0.0f;
    for (const FinRecipe& f : r.finList) {
      if (f.kind == "dorsal" || f.kind == "adipose") finUp = std::max(finUp, f.height);
      if (f.kind == "anal" || f.kind == "pelvic") finDown = std::max(finDown, f.height);
    }
    const float spread = r.tail == "heterocercal" ? r.tailSpread * 1.3f : r.tailSpread;
    const float up = std::max(r.upper * depth + finUp * depth, spread * depth);
    const float down = std::max((1.0f - r.upper) * depth + finDown * depth, spread * depth);
    midY = kMargin + up;
    // Example: length 100, snout 0.05 and tail 0.2 give noseX 7, bodyLength 75, tailBaseX 82,
    // tailEndX 102 and a width of 104.
    width = static_cast<int>(std::ceil(tailEndX + kMargin));
    height = static_cast<int>(std::ceil(up + down + 2 * kMargin));
  }

  // X and T convert between t and picture x, each the inverse of the other.
  float X(float t) const { return noseX + t * bodyLength; }
  float T(float x) const { return (x - noseX) / bodyLength; }
  float Top(float t) const { return midY - r.upper * depth * Profile(r, t); }
  float Bottom(float t) const { return midY + (1.0f - r.upper) * depth * Profile(r, t); }
  // A point on the body by its place along it and its height (0 back .. 1 belly).
  Vec2 At(float t, float v) const { return {X(t), Top(t) + v * (Bottom(t) - Top(t))}; }
  // The inverse of At's height; where the outline pinches to nothing it answers 0.5, the middle of
  // the side.
  float V(float x, float y) const {
    const float t = T(x), top = Top(t), bottom = Bottom(t);
    return bottom > top ? (y - top) / (bottom - top) : 0.5f;
  }
};

Colour C(Rgb c) { return Colour::FromRgb(c); }

void PaintBody(ArtCanvas& canvas, const FishGeometry& g) {
  const FishRecipe& r = g.r;
  std::vector<Vec2> outline;
  constexpr int kSteps = 96;
  // The outline runs along the top from nose to tail base and back along the bottom, giving one
  // closed polygon.
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    outline.push_back({g.X(t), g.Top(t)});
  }
  for (int i = kSteps; i >= 0; --i) {
    const float t = static_cast<float>(i) / kSteps;
    outline.push_back({g.X(t), g.Bottom(t)});
  }
  const Colour back = C(r.back), side = C(r.side), belly = C(r.belly);
  // Colour blends back to side over v 0 to 0.45 and side to belly over 0.45 to 0.75, pure belly
  // below that; at v 0.6 it is half side, half belly.
  Paint paint{[&g, back, side, belly](float x, float y) {
                const float v = std::clamp(g.V(x, y), 0.0f, 1.0f);
                Colour c = v < 0.45f ? Mix(back, side, v / 0.45f)
                                     : Mix(side, belly, std::min(1.0f, (v - 0.45f) / 0.3f));
                // Round: darker along the back and the belly's edge, lighter above the middle.
                const float shade = 0.8f + 0.3f * std::sin(kPi * std::min(1.0f, v * 1.15f));
                // Example: v 0 and v from about 0.87 down give 0.8; the peak of 1.1 near v 0.43 is
                // cut to 1.08.
                return c.Scaled(std::min(shade, 1.08f));
              },
              1.0f, -1, kBodyTag};
  canvas.FillPolygon(outline, paint);
}

// The outer edge height of a fin at s (0 front .. 1 back of its base), of its full height.
float FinEnvelope(const std::string& style, float s) {
  // Spiny starts near 0.59, peaks at 1 at s about 0.48 and ends near 0.51; triangle rises from 0.3
  // to 1 by s 0.25, then falls to 0.25 at the back; fringe and soft reach zero at both ends, and
  // any other style name is painted as soft.
  if (style == "spiny") return 0.35f + 0.65f * std::sin(kPi * (0.12f + 0.8f * s));
  if (style == "triangle") return s < 0.25f ? 0.3f + 0.7f * s / 0.25f : 1.0f - 0.75f * (s - 0.25f) / 0.75f;
  if (style == "fringe") return std::sqrt(std::max(0.0f, std::sin(kPi * s)));
  return std::pow(std::max(0.0f, std::sin(kPi * s)), 0.6f);  // soft
}

// A fin along the back (up) or the belly (down).
void PaintEdgeFin(ArtCanvas& canvas, const FishGeometry& g, const FinRecipe& f, bool up) {
  const Colour fin = C(g.r.fins);
  std::vector<Vec2> base, edge;
  constexpr int kSteps = 40;
  const float h = f.height * g.depth;
  for (int i = 0; i <= kSteps; ++i) {
    const float s = static_cast<float>(i) / kSteps;
    const float t = f.from + (f.to - f.from) * s;
    const float y = up ? g.Top(t) : g.Bottom(t);
    // The base sits 2 pixels inside the body edge, so the fin, drawn before the body, is
    // overlapped and leaves no gap.
    base.push_back({g.X(t), up ? y + 2.0f : y - 2.0f});
    float e = FinEnvelope(f.style, s) * h;
    if (f.style == "spiny" && i % 4 == 2) e *= 0.65f;  // the membrane dips between spines
    const float sweep = 0.25f * e;                     // fins lean back
    edge.push_back({g.X(t) + sweep, up ? y - e : y + e});
  }
  // Base forward then edge backward closes the fin into one polygon.
  std::vector<Vec2> polygon(base.begin(), base.end());
  polygon.insert(polygon.end(), edge.rbegin(), edge.rend());
  canvas.FillPolygon(polygon, Paint{[fin](float, float) { return fin; }, 1.0f, -1, kFinTag});
  // Rays, darker, from the base to the edge.
  const Rgb ray = fin.Scaled(0.7f).ToRgb();
  // Rays at every fourth step from 2: ten for 40 steps.
  for (int i = 2; i < kSteps; i += 4)
    canvas.StrokeLine(base[i].x, base[i].y, edge[i].x, edge[i].y, 0.7f, Solid(ray, 0.5f, kFinTag, 0));
}

void PaintTail(ArtCanvas& canvas, const FishGeometry& g) {
  const FishRecipe& r = g.r;
  // The tail starts 1.5 pixels inside the body to join it without a seam, and its top and bottom
  // are the body's edge at t 1 pulled in by a pixel.
  const float x0 = g.tailBaseX - 1.5f, x1 = g.tailEndX;
  const float tl = x1 - x0, mid = g.midY;
  const float top = g.Top(1.0f) + 1, bottom = g.Bottom(1.0f) - 1;
  const float spread = r.tailSpread * g.depth;
  std::vector<Vec2> p;
  if (r.tail == "forked" || r.tail == "lunate") {
    // fork is a share of the tail's length measured back from the tip: 0.3 puts the notch 30
    // percent in. Lunate lobes are bowed back by a quarter of the tail.
    const float notch = x1 - r.fork * tl;
    const float bow = r.tail == "lunate" ? 0.25f : 0.0f;
    p = {{x0, top},    {x1 - bow * tl, mid - spread}, {x1, mid - spread * 0.98f},
         {notch, mid}, {x1, mid + spread * 0.98f},    {x1 - bow * tl, mid + spread},
         {x0, bottom}};
  } else if (r.tail == "square") {
    p = {{x0, top}, {x1, mid - spread}, {x1 - 0.04f * tl, mid}, {x1, mid + spread}, {x0, bottom}};
  } else if (r.tail == "rounded") {
    p = {{x0, top}};
    for (int i = 0; i <= 16; ++i) {
      // A half circle from a -π/2 to π/2, centred 0.35 along the tail with radius 0.65 of it, so
      // it reaches x1 at a 0.
      const float a = -kPi / 2 + kPi * static_cast<float>(i) / 16;
      p.push_back({x0 + 0.35f * tl + 0.65f * tl * std::cos(a), mid + spread * std::sin(a)});
    }
    p.push_back({x0, bottom});
  } else if (r.tail == "pointed") {
    p = {{x0, top},
         {x0 + 0.5f * tl, mid - spread * 0.5f},
         {x1, mid},
         {x0 + 0.5f * tl, mid + spread * 0.5f},
         {x0, bottom}};
  } else if (r.tail == "heterocercal") {
    // The upper lobe carries the body on and is longer (sturgeon, paddlefish).
    p = {{x0, top},
         {x1, mid - spread * 1.3f},
         {x1 - 0.1f * tl, mid - spread * 1.1f},
         {x0 + 0.45f * tl, mid + spread * 0.2f},
         {x0 + 0.55f * tl, mid + spread * 0.7f},
         {x0, bottom}};
  } else {
    // Tail names are checked only here, so the error points at the recipe's head line.
    throw ContentError(r.file + ":" + std::to_string(r.line) + ": unknown tail " + r.tail);
  }
  const Colour fin = C(r.fins);
  canvas.FillPolygon(p, Paint{[fin](float, float) { return fin; }, 1.0f, -1, kFinTag});
  const Rgb ray = fin.Scaled(0.72f).ToRgb();
  // Seven rays fan from the base to within 0.8 spread; the middle one stops 15 percent of the tail
  // short of the tip, the outer two reach x1.
  for (int i = -3; i <= 3; ++i) {
    const float ey = mid + spread * 0.8f * static_cast<float>(i) / 3.0f;
    canvas.StrokeLine(x0 + 1, mid + static_cast<float>(i) * 0.6f, x1 - 0.15f * tl * (1 - std::abs(i) / 3.0f),
                      ey, 0.6f, Solid(ray, 0.4f, kFinTag, 0));
  }
}

void PaintSnout(ArtCanvas& canvas, const FishGeometry& g) {
  const FishRecipe& r = g.r;
  // A snout share of zero or less paints no snout.
  if (g.snoutLength <= 0) return;
  const float top = g.Top(0.02f), bottom = g.Bottom(0.02f);
  // snoutDrop places the snout's centre between the body's top and bottom just behind the nose: 0
  // at the top, 1 at the bottom.
  const float cy = top + r.snoutDrop * (bottom - top);
  const float half = r.snoutDepth * g.depth / 2;
  // The snout runs from the left margin to t 0.06, about half a depth tall at its tip and flaring
  // to 1.4 half-depths each side where it meets the body.
  const float x0 = kMargin, x1 = g.X(0.06f);
  std::vector<Vec2> p = {
      {x0, cy - half * 0.5f}, {x1, cy - half * 1.4f}, {x1, cy + half * 1.4f}, {x0, cy + half * 0.6f}};
  const Colour back = C(r.back), belly = C(r.belly);
  canvas.FillPolygon(p, Paint{[=](float, float y) {
                                return Mix(back, belly, std::clamp((y - cy + half) / (2 * half), 0.f, 1.f));
                              },
                              1.0f, -1, kBodyTag});
}

void PaintPectoral(ArtCanvas& canvas, const FishGeometry& g, const FinRecipe& f) {
  // The fin is rooted 60 percent of the way down at f.from and runs back and down 1.6 times its
  // height.
  const Vec2 root = g.At(f.from, 0.6f);
  const float len = f.height * g.depth * 1.6f;
  const std::vector<Vec2> p = {{root.x, root.y - len * 0.18f},
                               {root.x + len * 0.7f, root.y + len * 0.05f},
                               {root.x + len, root.y + len * 0.35f},
                               {root.x + len * 0.55f, root.y + len * 0.4f},
                               {root.x, root.y + len * 0.18f}};
  const Rgb fin = C(g.r.fins).Scaled(1.05f).ToRgb();
  canvas.FillPolygon(p, Solid(fin, 0.75f, -1, kFinTag));
  canvas.StrokeLine(root.x, root.y, root.x + len * 0.9f, root.y + len * 0.3f, 0.6f,
                    Solid(C(fin).Scaled(0.7f).ToRgb(), 0.5f, -1, 0));
}

void PaintPelvic(ArtCanvas& canvas, const FishGeometry& g, const FinRecipe& f) {
  // For paired fins from and to hold the same single t the line gave.
  const float t = f.from, x = g.X(t), y = g.Bottom(t) - 1;
  const float len = f.height * g.depth * 1.4f;
  const std::vector<Vec2> p = {{x - len * 0.1f, y},
                               {x + len * 0.9f, y + len * 0.55f},
                               {x + len * 0.5f, y + len * 0.1f},
                               {x + len * 0.6f, y}};
  canvas.FillPolygon(p, Solid(g.r.fins, 1.0f, -1, kFinTag));
}

void PaintAdipose(ArtCanvas& canvas, const FishGeometry& g, const FinRecipe& f) {
  const float x = g.X(f.from), y = g.Top(f.from);
  // At least 1.5 pixels tall and centred on the back line, so its lower half is covered by the
  // body painted after it.
  const float h = std::max(1.5f, f.height * g.depth);
  canvas.FillEllipse(x, y, h * 1.3f, h, Solid(g.r.fins, 1.0f, -1, kFinTag));
}

void PaintHead(ArtCanvas& canvas, const FishGeometry& g) {
  const FishRecipe& r = g.r;
  // The gill cover's edge: a curve bowed back from the nape to the throat.
  if (r.gill > 0) {
    std::vector<Vec2> gill;
    for (int i = 0; i <= 12; ++i) {
      const float v = 0.12f + 0.8f * static_cast<float>(i) / 12;
      const float bow = 0.035f * std::sin(kPi * (v - 0.12f) / 0.8f);
      gill.push_back(g.At(r.gill + bow, v));
    }
    canvas.StrokePath(gill, std::max(0.8f, g.depth * 0.025f),
                      Solid(C(r.side).Scaled(0.55f).ToRgb(), 0.55f, kBodyTag, 0));
  }
  // The mouth: a dark line from the nose back, or a small mouth beneath it.
  const Rgb mouthColour = C(r.back).Scaled(0.4f).ToRgb();
  const float w = std::max(0.9f, g.depth * 0.035f);
  // "under" draws along the belly edge from near the nose back to mouthTo; "none" draws nothing;
  // any other name slants from the nose tip down by 0.08 in v for "large", else 0.03.
  if (r.mouth == "under") {
    const Vec2 a = g.At(0.03f, 0.97f), b = g.At(r.mouthTo, 0.97f);
    canvas.StrokeLine(a.x, a.y, b.x, b.y, w * 1.3f, Solid(mouthColour));
  } else if (r.mouth != "none") {
    const Vec2 tip = g.At(0.0f, r.mouthV);
    const Vec2 end = g.At(r.mouthTo, r.mouthV + (r.mouth == "large" ? 0.08f : 0.03f));
    canvas.StrokeLine(tip.x - 0.5f, tip.y, end.x, end.y, w, Solid(mouthColour, 0.9f, kBodyTag, 0));
  }
  // The eye.
  const Vec2 e = g.At(r.eyeAt, r.eyeV);
  // The iris radius never drops below 1.2 pixels; the pupil is 0.58 of it, and the highlight is
  // added only at a radius of 2 or more.
  const float radius = std::max(1.2f, r.eyeSize * g.depth);
  canvas.FillEllipse(e.x, e.y, radius, radius, Solid(r.iris));
  canvas.FillEllipse(e.x - radius * 0.05f, e.y, radius * 0.58f, radius * 0.58f, Solid(0x101010));
  if (radius >= 2.0f)
    canvas.FillEllipse(e.x - radius * 0.3f, e.y - radius * 0.3f, radius * 0.2f, radius * 0.2f,
                       Solid(0xf0f0f0));
}

// --- Markings -------------------------------------------------------------------------

void PaintBars(ArtCanvas& canvas, const FishGeometry& g, const SourceLine& m) {
  // Line: bars count from to width colour [alpha], width a share of body length. Bars sit centred
  // in equal slots: count 4 from 0.2 to 0.6 gives centres at 0.25, 0.35, 0.45 and 0.55.
  const int count = m.Int(1);
  const float from = F(m, 2), to = F(m, 3), width = F(m, 4) * g.bodyLength;
  const Rgb c = ParseColour(m, 5);
  const float alpha = Optional(m, 6, 0.8f);
  for (int i = 0; i < count; ++i) {
    const float cx = g.X(from + (to - from) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count));
    canvas.FillRegion(
        cx - width, 0, cx + width, static_cast<float>(canvas.Height()),
        [&](float x, float y) {
          const float wobble = 0.12f * width * std::sin(y * 0.35f + static_cast<float>(i));
          // Bars narrow toward the belly.
          const float v = std::clamp(g.V(x, y), 0.0f, 1.0f);
          // Half width is 0.55 width at the back and 0.3 width at the belly, so the scanned strip
          // of ±width leaves room for the wobble.
          return std::abs(x - cx - wobble) < width * 0.5f * (1.1f - 0.5f * v);
        },
        Solid(c, alpha, kBodyTag, 0));
  }
}

void PaintStripes(ArtCanvas& canvas, const FishGeometry& g, const SourceLine& m) {
  const int count = m.Int(1);
  const float from = F(m, 2), to = F(m, 3), thick = F(m, 4) * g.depth;
  const Rgb c = ParseColour(m, 5);
  const float start = Optional(m, 6, 0.22f), alpha = Optional(m, 7, 0.85f);
  for (int i = 0; i < count; ++i) {
    // Stripes are spaced evenly from from to to, both ends included; a single stripe lies at from.
    const float v =
        count == 1 ? from : from + (to - from) * static_cast<float>(i) / static_cast<float>(count - 1);
    std::vector<Vec2> path;
    for (int k = 0; k <= 30; ++k)
      path.push_back(g.At(start + (1.02f - start) * static_cast<float>(k) / 30, v));
    canvas.StrokePath(path, std::max(0.8f, thick), Solid(c, alpha, kBodyTag, 0));
  }
}

void PaintBand(ArtCanvas& canvas, const FishGeometry& g, const SourceLine& m) {
  const float v = F(m, 1), thick = F(m, 2) * g.depth;
  const Rgb c = ParseColour(m, 3);
  const bool blotchy = m.words.size() > 4 && m.Word(4) == "blotchy";
  if (!blotchy) {
    std::vector<Vec2> path;
    for (int k = 0; k <= 30; ++k) path.push_back(g.At(0.2f + 0.82f * static_cast<float>(k) / 30, v));
    canvas.StrokePath(path, thick, Solid(c, 0.85f, kBodyTag, 0));
    return;
  }
  // The seed comes from the line's number in its file, so blotch placement follows where the line
  // sits.
  Random random(static_cast<uint32_t>(m.number * 31 + 7));
  // About 18 blotches at steps of 0.045 along the body, each jittered in height and size.
  for (float t = 0.22f; t < 1.02f; t += 0.045f) {
    const Vec2 p = g.At(t, v + (random.Frand() - 0.5f) * 0.12f);
    const float rx = thick * (0.5f + 0.5f * random.Frand()), ry = thick * (0.4f + 0.45f * random.Frand());
    canvas.FillEllipse(p.x, p.y, rx, ry, Solid(c, 0.85f, kBodyTag, 0));
  }
}

void PaintSpots(ArtCanvas& canvas, const FishGeometry& g, const SourceLine& m) {
  // Line: spots seed count t0 t1 v0 v1 radius colour [halo colour]; the seed sets the pattern, so
  // the same seed gives the same spots.
  Random random(static_cast<uint32_t>(m.Int(1)));
  const int count = m.Int(2);
  const float t0 = F(m, 3), t1 = F(m, 4), v0 = F(m, 5), v1 = F(m, 6), radius = F(m, 7) * g.depth;
  const Rgb c = ParseColour(m, 8);
  // Needing more than ten words makes sure the halo's colour word is there before it is read.
  const bool halo = m.words.size() > 10 && m.Word(9) == "halo";
  const Rgb haloColour = halo ? ParseColour(m, 10) : 0;
  for (int i = 0; i < count; ++i) {
    const Vec2 p = g.At(t0 + (t1 - t0) * random.Frand(), v0 + (v1 - v0) * random.Frand());
    const float r = std::max(0.6f, radius * (0.7f + 0.6f * random.Frand()));
    if (halo) canvas.FillEllipse(p.x, p.y, r * 1.7f, r * 1.7f, Solid(haloColour, 0.9f, kBodyTag, 0));
    canvas.FillEllipse(p.x, p.y, r, r, Solid(c, 0.95f, kBodyTag, 0));
  }
}

void PaintPatch(ArtCanvas& canvas, const FishGeometry& g, const SourceLine& m) {
  const float t0 = F(m, 1), t1 = F(m, 2), v0 = F(m, 3), v1 = F(m, 4);
  const Rgb c = ParseColour(m, 5);
  const float strength = Optional(m, 6, 0.7f);
  // Three passes, each a little smaller, so the patch fades at its edges.
  for (int pass = 0; pass < 3; ++pass) {
    // Pass 0 fills the whole box; each later pass shrinks it by 6 percent of its length and 12
    // percent of its height per side, so the centre gets three layers. Strength 0.7 lays 0.233
    // first, then 0.303 twice.
    const float shrinkT = 0.06f * static_cast<float>(pass) * (t1 - t0),
                shrinkV = 0.12f * static_cast<float>(pass) * (v1 - v0);
    canvas.FillRegion(
        g.X(t0) - 1, 0, g.X(t1) + 1, static_cast<float>(canvas.Height()),
        [&](float x, float y) {
          const float t = g.T(x), v = g.V(x, y);
          return t >= t0 + shrinkT && t <= t1 - shrinkT && v >= v0 + shrinkV && v <= v1 - shrinkV;
        },
        Solid(c, strength / 3.0f * (pass == 0 ? 1.0f : 1.3f), kBodyTag, 0));
  }
}

void PaintSaddles(ArtCanvas& canvas, const FishGeometry& g, const SourceLine& m) {
  const int count = m.Int(1);
  const float from = F(m, 2), to = F(m, 3);
  const Rgb c = ParseColour(m, 4);
  const float reach = Optional(m, 5, 0.55f);
  for (int i = 0; i < count; ++i) {
    // Saddles start at v -0.1, just above the back, and reach down to reach; each covers 90
    // percent of its slot at the top.
    const float t = from + (to - from) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    const float half = 0.45f * (to - from) / static_cast<float>(count);
    const std::vector<Vec2> p = {g.At(t - half, -0.1f), g.At(t + half, -0.1f), g.At(t + half * 0.5f, reach),
                                 g.At(t - half * 0.3f, reach * 0.9f)};
    canvas.FillPolygon(p, Solid(c, 0.75f, kBodyTag, 0));
  }
}

void PaintVermiculation(ArtCanvas& canvas, const FishGeometry& g, const SourceLine& m) {
  Random random(static_cast<uint32_t>(m.Int(1)));
  const float t0 = F(m, 2), t1 = F(m, 3), v0 = F(m, 4), v1 = F(m, 5);
  const Rgb c = ParseColour(m, 6);
  // One squiggle per 3 pixels of body length covered: 75 pixels of body over t 0.2 to 0.8 gives
  // 15.
  const int count = static_cast<int>(g.bodyLength * (t1 - t0) / 3);
  for (int i = 0; i < count; ++i) {
    const float t = t0 + (t1 - t0) * random.Frand(), v = v0 + (v1 - v0) * random.Frand();
    std::vector<Vec2> path;
    const float phase = random.Frand() * 6.28f;
    for (int k = 0; k < 5; ++k)
      path.push_back(
          g.At(t + 0.012f * static_cast<float>(k), v + 0.06f * std::sin(phase + static_cast<float>(k))));
    canvas.StrokePath(path, 0.8f, Solid(c, 0.8f, kBodyTag, 0));
  }
}

// Rows are one scale tall with alternate rows offset half a scale; a pixel is a rim when its
// distance from the cell's centre lies between 0.42 and 0.52 of a scale in the cell's lower part,
// and only behind t 0.25. Black at strength opacity darkens the rims.
void PaintScales(ArtCanvas& canvas, const FishGeometry& g, const SourceLine& m) {
  const float strength = F(m, 1);
  const float size = std::max(2.0f, g.depth * 0.09f);
  canvas.FillRegion(
      g.X(0.2f), 0, g.X(1.0f), static_cast<float>(canvas.Height()),
      [&](float x, float y) {
        // Rows of arcs: each scale's rim.
        const float row = std::floor(y / size);
        const float sx = x + (static_cast<int>(row) % 2 ? size * 0.5f : 0.0f);
        const float fx = sx / size - std::floor(sx / size) - 0.5f, fy = y / size - row;
        const float d = std::sqrt(fx * fx + (fy - 0.1f) * (fy - 0.1f));
        return d > 0.42f && d < 0.52f && fy > 0.1f && g.T(x) > 0.25f;
      },
      Solid(0x000000, strength, kBodyTag, 0));
}

void PaintLateralLine(ArtCanvas& canvas, const FishGeometry& g, const SourceLine& m) {
  const float v = F(m, 1);
  const Rgb c = ParseColour(m, 2);
  std::vector<Vec2> path;
  for (int k = 0; k <= 30; ++k)
    path.push_back(g.At(g.r.gill + (1.0f - g.r.gill) * static_cast<float>(k) / 30, v));
  canvas.StrokePath(path, 0.7f, Solid(c, 0.6f, kBodyTag, 0));
}

void PaintBarbels(ArtCanvas& canvas, const FishGeometry& g, const SourceLine& m) {
  const int count = m.Int(1);
  const float len = F(m, 2) * g.length;
  const Rgb c = ParseColour(m, 3);
  const Vec2 chin = g.At(0.02f, g.r.mouthV + 0.05f);
  for (int i = 0; i < count; ++i) {
    // Angles fan from 0.55π to 0.9π, down and forward since x grows toward the tail and y toward
    // the belly; alternate barbels are 70 percent long, and max(1, …) keeps a single barbel from
    // dividing by zero.
    const float a = kPi * (0.55f + 0.35f * static_cast<float>(i) / std::max(1, count - 1));
    const float l = len * (i % 2 ? 0.7f : 1.0f);
    std::vector<Vec2> path = {chin,
                              {chin.x + std::cos(a) * l * 0.5f, chin.y + std::sin(a) * l * 0.5f + 1},
                              {chin.x + std::cos(a) * l + l * 0.2f, chin.y + std::sin(a) * l + 2}};
    canvas.StrokePath(path, 0.9f, Solid(c));
  }
}

// Every word here must also be in IsMarking, or ReadFishLine rejects the line before it can be
// painted.
void PaintMarking(ArtCanvas& canvas, const FishGeometry& g, const SourceLine& m) {
  const std::string& kind = m.Word(0);
  if (kind == "bars") {
    PaintBars(canvas, g, m);
  } else if (kind == "stripes") {
    PaintStripes(canvas, g, m);
  } else if (kind == "band") {
    PaintBand(canvas, g, m);
  } else if (kind == "spots") {
    PaintSpots(canvas, g, m);
  } else if (kind == "spot") {
    const Vec2 p = g.At(F(m, 1), F(m, 2));
    const float r = F(m, 3) * g.depth;
    canvas.FillEllipse(p.x, p.y, r, r, Solid(ParseColour(m, 4), 1.0f, kBodyTag, 0));
  } else if (kind == "patch") {
    PaintPatch(canvas, g, m);
  } else if (kind == "saddles") {
    PaintSaddles(canvas, g, m);
  } else if (kind == "vermiculate") {
    PaintVermiculation(canvas, g, m);
  } else if (kind == "scales") {
    PaintScales(canvas, g, m);
  } else if (kind == "lateral") {
    PaintLateralLine(canvas, g, m);
  } else if (kind == "barbels") {
    PaintBarbels(canvas, g, m);
  } else {
    m.Fail("unknown marking " + kind);
  }
}

// The same words PaintMarking handles; a word listed here but not there passes reading and fails
// only at paint time.
bool IsMarking(const std::string& w) {
  static const char* kMarkings[] = {"bars",    "stripes",     "band",   "spots",   "spot",   "patch",
                                    "saddles", "vermiculate", "scales", "lateral", "barbels"};
  for (const char* k : kMarkings)
    if (w == k) return true;
  return false;
}

// Words passed on to PaintShapeLine; a word missing here is rejected in both fish and catch
// blocks.
bool IsShape(const std::string& w) {
  static const char* kShapes[] = {"ellipse", "circle", "shaded", "poly", "line",
                                  "path",    "arc",    "worm",   "dots"};
  for (const char* k : kShapes)
    if (w == k) return true;
  return false;
}

// A line of the same kind read again overwrites the earlier values, while fins, markings and
// shapes collect in file order; optional tail and mouth words keep the recipe's current value.
void ReadFishLine(const SourceLine& l, FishRecipe& r) {
  const std::string& op = l.Word(0);
  if (op == "size") {
    r.length = F(l, 1);
    r.depth = F(l, 2);
    if (r.length < 12 || r.length > 200 || r.depth <= 0.02f || r.depth > 1.2f) l.Fail("size out of range");
  } else if (op == "body") {
    r.widest = F(l, 1);
    r.nose = F(l, 2);
    r.peduncle = F(l, 3);
    r.upper = Optional(l, 4, 0.5f);
    if (r.widest <= 0.02f || r.widest >= 0.98f) l.Fail("the deepest point must lie inside the body");
  } else if (op == "tail") {
    r.tail = l.Word(1);
    r.tailLength = F(l, 2);
    r.fork = Optional(l, 3, r.fork);
    r.tailSpread = Optional(l, 4, r.tailSpread);
  } else if (op == "snout") {
    r.snout = F(l, 1);
    r.snoutDepth = F(l, 2);
    r.snoutDrop = Optional(l, 3, 0.5f);
  } else if (op == "colours") {
    r.back = ParseColour(l, 1);
    r.side = ParseColour(l, 2);
    r.belly = ParseColour(l, 3);
    r.fins = ParseColour(l, 4);
  } else if (op == "eye") {
    r.eyeAt = F(l, 1);
    r.eyeV = F(l, 2);
    r.eyeSize = F(l, 3);
    if (l.words.size() > 4) r.iris = ParseColour(l, 4);
  } else if (op == "mouth") {
    r.mouth = l.Word(1);
    r.mouthTo = Optional(l, 2, r.mouthTo);
    r.mouthV = Optional(l, 3, r.mouthV);
  } else if (op == "gill") {
    r.gill = F(l, 1);
  } else if (op == "dorsal" || op == "anal") {
    r.finList.push_back({op, l.Word(1), F(l, 2), F(l, 3), F(l, 4)});
  } else if (op == "pelvic" || op == "pectoral" || op == "adipose") {
    // Paired and adipose fins give one t, stored as both from and to, with a default height of
    // 0.06 for adipose and 0.15 otherwise.
    r.finList.push_back({op, "", F(l, 1), F(l, 1), Optional(l, 2, op == "adipose" ? 0.06f : 0.15f)});
  } else if (IsMarking(op)) {
    r.markings.push_back(l);
  } else if (IsShape(op)) {
    r.shapes.push_back(l);
  } else {
    l.Fail("unknown recipe line " + op);
  }
}

}  // namespace

// Reads blocks like the bait files: the inner loop leaves i on "end", a block without one fails,
// and each block becomes one recipe in file order.
std::vector<FishRecipe> ReadFishRecipes(const std::filesystem::path& path) {
  const std::vector<SourceLine> lines = ContentLines(path);
  std::vector<FishRecipe> recipes;
  for (size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& head = lines[i];
    const std::string& op = head.Word(0);
    if (op != "fish" && op != "catch") head.Fail("expected \"fish\" or \"catch\"");
    FishRecipe r;
    r.species = head.Int(1);
    r.name = head.Word(2);
    r.file = head.file;
    r.line = head.number;
    // Species numbers 0 to 63 are the only ones accepted.
    if (r.species < 0 || r.species > 63) head.Fail("species must be 0-63");
    if (op == "catch") {
      r.shapesWidth = head.Int(3);
      r.shapesHeight = head.Int(4);
      if (r.shapesWidth < 4 || r.shapesHeight < 4 || r.shapesWidth > 256 || r.shapesHeight > 256)
        head.Fail("picture size out of range");
    }
    for (++i; i < lines.size() && lines[i].Word(0) != "end"; ++i) {
      if (op == "catch") {
        if (!IsShape(lines[i].Word(0))) lines[i].Fail("a catch holds shape lines only");
        r.shapes.push_back(lines[i]);
      } else {
        ReadFishLine(lines[i], r);
      }
    }
    if (i == lines.size()) head.Fail("no \"end\" for this recipe");
    recipes.push_back(std::move(r));
  }
  return recipes;
}

// A catch, marked by a shapes width above zero, is painted from its shape lines alone at its own
// size; those words were checked as shapes when read.
Surface PaintFish(const FishRecipe& r, Rgb key) {
  if (r.shapesWidth > 0) {
    ArtCanvas canvas(r.shapesWidth, r.shapesHeight);
    for (const SourceLine& s : r.shapes) PaintShapeLine(s, canvas);
    return canvas.Resolve(key);
  }
  const FishGeometry g(r);
  ArtCanvas canvas(g.width, g.height);
  // Behind the body: the tail and the fins along the back and the belly.
  PaintTail(canvas, g);
  for (const FinRecipe& f : r.finList) {
    if (f.kind == "dorsal") PaintEdgeFin(canvas, g, f, true);
    if (f.kind == "anal") PaintEdgeFin(canvas, g, f, false);
    if (f.kind == "adipose") PaintAdipose(canvas, g, f);
  }
  PaintBody(canvas, g);
  PaintSnout(canvas, g);
  // Markings are painted in file order, each over the ones before.
  for (const SourceLine& m : r.markings) PaintMarking(canvas, g, m);
  // Over the body: the paired fins, the head.
  for (const FinRecipe& f : r.finList) {
    if (f.kind == "pelvic") PaintPelvic(canvas, g, f);
    if (f.kind == "pectoral") PaintPectoral(canvas, g, f);
  }
  PaintHead(canvas, g);
  for (const SourceLine& s : r.shapes) PaintShapeLine(s, canvas);
  return canvas.Resolve(key);
}

}  // namespace b3::datac

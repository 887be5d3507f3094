/*
 * Paints shapes into a supersampled buffer of kSamples by kSamples samples per pixel and averages
 * them back into pixels. Each sample has a colour and a tag, kept in two parallel arrays indexed
 * row by row, and tag 0 means unpainted. Every fill and stroke reduces to FillRegion. It walks the
 * samples of a bounding box, keeps those whose centre passes an inside test and the paint's clip
 * tag, and blends or replaces their colour. Resolve leaves unpainted samples out of the average
 * and keeps sparsely painted pixels as the key, while ResolveOpaque averages every sample over a
 * background.
 */
#include "tools/datac/art_canvas.h"

#include <algorithm>
#include <cmath>

namespace b3::datac {

Rgb Colour::ToRgb() const {
  // Rounds to nearest, then clamps each channel: 255.6 gives 255 and -0.4 gives 0.
  auto c = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
  return MakeRgb(c(r), c(g), c(b));
}

// Linear blend, not clamped: t 0 gives a, t 1 gives b, and t 0.25 between 0 and 200 gives 50.
Colour Mix(const Colour& a, const Colour& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Paint Solid(Rgb c, float alpha, int clipTag, int setTag) {
  const Colour colour = Colour::FromRgb(c);
  return Paint{[colour](float, float) { return colour; }, alpha, clipTag, setTag};
}

// A 10 by 8 canvas holds 40 by 32 samples, all starting unpainted with tag 0.
ArtCanvas::ArtCanvas(int width, int height)
    : width_(width),
      height_(height),
      sw_(width * kSamples),
      sh_(height * kSamples),
      colour_(static_cast<size_t>(sw_) * sh_),
      tag_(static_cast<size_t>(sw_) * sh_, 0) {}

void ArtCanvas::FillRegion(float x0, float y0, float x1, float y1,
                           const std::function<bool(float, float)>& inside, const Paint& paint) {
  // Bounds in samples, inclusive and clipped to the canvas: x0 1.2 and x1 2.1 give samples 4 to 9.
  // A box wholly outside leaves the start above the end and paints nothing.
  const int sx0 = std::max(0, static_cast<int>(std::floor(x0 * kSamples)));
  const int sy0 = std::max(0, static_cast<int>(std::floor(y0 * kSamples)));
  const int sx1 = std::min(sw_ - 1, static_cast<int>(std::ceil(x1 * kSamples)));
  const int sy1 = std::min(sh_ - 1, static_cast<int>(std::ceil(y1 * kSamples)));
  for (int sy = sy0; sy <= sy1; ++sy) {
    // Tests run at sample centres: sample row 5 is y 1.375.
    const float y = (static_cast<float>(sy) + 0.5f) / kSamples;
    for (int sx = sx0; sx <= sx1; ++sx) {
      const size_t i = static_cast<size_t>(sy) * sw_ + sx;
      // A clip tag of 0 limits a paint to samples nothing has painted yet.
      if (paint.clipTag >= 0 && tag_[i] != paint.clipTag) continue;
      const float x = (static_cast<float>(sx) + 0.5f) / kSamples;
      if (!inside(x, y)) continue;
      const Colour c = paint.colour(x, y);
      // Alpha blends only over painted samples; an unpainted one takes the paint's colour
      // outright.
      colour_[i] = tag_[i] ? Mix(colour_[i], c, paint.alpha) : c;
      // With setTag 0 the tag stays as it was, so a sample that was unpainted keeps tag 0 and
      // Resolve still leaves it out.
      if (paint.setTag) tag_[i] = static_cast<uint8_t>(paint.setTag);
    }
  }
}

bool PointInPolygon(const std::vector<Vec2>& p, float x, float y) {
  bool in = false;
  // Even-odd crossing test along a ray to the right. j trails i and starts at the last point, so
  // the closing edge counts. The division is reached only when the edge's ends differ in y, which
  // the first condition requires.
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      in = !in;
  }
  return in;
}

void ArtCanvas::FillPolygon(const std::vector<Vec2>& points, const Paint& paint) {
  // Fewer than three points enclose nothing.
  if (points.size() < 3) return;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Vec2& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  FillRegion(
      x0, y0, x1, y1, [&](float x, float y) { return PointInPolygon(points, x, y); }, paint);
}

void ArtCanvas::FillEllipse(float cx, float cy, float rx, float ry, const Paint& paint) {
  if (rx <= 0 || ry <= 0) return;
  FillRegion(
      cx - rx, cy - ry, cx + rx, cy + ry,
      [&](float x, float y) {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0f;
      },
      paint);
}

void ArtCanvas::StrokeLine(float x0, float y0, float x1, float y1, float width, const Paint& paint) {
  // Inside means within r of the segment. The projection t is clamped to the ends, which gives the
  // round caps, and a zero-length line becomes a disc of radius r.
  const float r = width / 2;
  const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  FillRegion(
      std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
      [&](float x, float y) {
        float t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const float ex = x0 + t * dx - x, ey = y0 + t * dy - y;
        return ex * ex + ey * ey <= r * r;
      },
      paint);
}

void ArtCanvas::StrokePath(const std::vector<Vec2>& points, float width, const Paint& paint) {
  // A single point strokes as a disc, and the return below then stops it before the segment walk.
  if (points.size() == 1) StrokeLine(points[0].x, points[0].y, points[0].x, points[0].y, width, paint);
  // Consecutive segments share their ends: paint once per sample by stroking the union.
  if (points.size() < 2) return;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Vec2& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  const float r = width / 2;
  // Testing all segments in one pass matters for alpha below 1: stroking them one by one would
  // blend the shared joints twice.
  FillRegion(
      x0 - r, y0 - r, x1 + r, y1 + r,
      [&](float x, float y) {
        for (size_t i = 0; i + 1 < points.size(); ++i) {
          const Vec2 a = points[i], b = points[i + 1];
          const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
          float t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.0f;
          t = std::clamp(t, 0.0f, 1.0f);
          const float ex = a.x + t * dx - x, ey = a.y + t * dy - y;
          if (ex * ex + ey * ey <= r * r) return true;
        }
        return false;
      },
      paint);
}

int ArtCanvas::TagAt(float x, float y) const {
  // x 2.3 falls in sample column 9.
  const int sx = static_cast<int>(x * kSamples), sy = static_cast<int>(y * kSamples);
  if (sx < 0 || sy < 0 || sx >= sw_ || sy >= sh_) return 0;
  return tag_[static_cast<size_t>(sy) * sw_ + sx];
}

Surface ArtCanvas::Resolve(Rgb key) const {
  Surface out(width_, height_, key);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Colour sum;
      int painted = 0;
      for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
          const size_t s = static_cast<size_t>(y * kSamples + j) * sw_ + (x * kSamples + i);
          if (!tag_[s]) continue;
          sum = {sum.r + colour_[s].r, sum.g + colour_[s].g, sum.b + colour_[s].b};
          ++painted;
        }
      // A pixel with fewer than 8 of its 16 samples painted keeps the key; 8 or more make it
      // opaque.
      if (painted * 2 < kSamples * kSamples) continue;
      // Averaged over the painted samples only, so the key never bleeds into edges.
      Rgb c = sum.Scaled(1.0f / static_cast<float>(painted)).ToRgb();
      if (c == key) c ^= 1;  // the key colour inside a picture would be transparent
      out.SetPixel(x, y, c);
    }
  }
  // The top-left pixel names the transparent colour: it always shows the key.
  out.SetPixel(0, 0, key);
  return out;
}

Surface ArtCanvas::ResolveOpaque(Rgb background) const {
  const Colour back = Colour::FromRgb(background);
  Surface out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Colour sum;
      for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
          const size_t s = static_cast<size_t>(y * kSamples + j) * sw_ + (x * kSamples + i);
          // Unpainted samples count as the background.
          const Colour& c = tag_[s] ? colour_[s] : back;
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
      out.SetPixel(x, y, sum.Scaled(1.0f / (kSamples * kSamples)).ToRgb());
    }
  }
  return out;
}

}  // namespace b3::datac

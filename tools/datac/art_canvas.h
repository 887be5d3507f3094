#pragma once

// A canvas for the pictures the data compiler paints (fish, baits, scenery): shapes are
// filled at four by four samples per pixel and resolved into a picture whose background
// is one plain key colour. A pixel is opaque when at least half of its samples were
// painted, and then shows the average of those samples only, so edges are smooth inside
// the picture and never mix with the key colour.

#include <cstdint>
#include <functional>
#include <vector>

#include "game/platform/surface.h"

namespace b3::datac {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

// Colours with fractions, for blending and shading.
struct Colour {
  float r = 0.0f, g = 0.0f, b = 0.0f;

  static Colour FromRgb(Rgb c) { return {float(RedOf(c)), float(GreenOf(c)), float(BlueOf(c))}; }
  Rgb ToRgb() const;
  Colour Scaled(float k) const { return {r * k, g * k, b * k}; }
};
Colour Mix(const Colour& a, const Colour& b, float t);

// Where a shape may paint, and what it marks: samples carry a tag (0 = nothing painted).
struct Paint {
  std::function<Colour(float x, float y)> colour;  // at a point of the picture
  float alpha = 1.0f;                              // over painted samples; unpainted take it fully
  int clipTag = -1;                                // paint only where the tag is this (-1: anywhere)
  int setTag = 1;                                  // the tag painted samples get (0 keeps theirs)
};

Paint Solid(Rgb c, float alpha = 1.0f, int clipTag = -1, int setTag = 1);

class ArtCanvas {
 public:
  static constexpr int kSamples = 4;  // per pixel and axis

  ArtCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Fills every sample whose centre is inside, within the bounding box given.
  void FillRegion(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
                  const Paint& paint);
  void FillPolygon(const std::vector<Vec2>& points, const Paint& paint);
  void FillEllipse(float cx, float cy, float rx, float ry, const Paint& paint);
  // A stroke of the given width with round ends.
  void StrokeLine(float x0, float y0, float x1, float y1, float width, const Paint& paint);
  void StrokePath(const std::vector<Vec2>& points, float width, const Paint& paint);

  // The tag of the sample nearest to a point (0 outside).
  int TagAt(float x, float y) const;

  // The picture on a background of `key`; no opaque pixel ends up with the key colour,
  // and the top-left pixel is always the key.
  Surface Resolve(Rgb key) const;
  // The picture over an opaque background (scenery): every sample counts.
  Surface ResolveOpaque(Rgb background) const;

 private:
  int width_, height_, sw_, sh_;
  std::vector<Colour> colour_;
  std::vector<uint8_t> tag_;
};

bool PointInPolygon(const std::vector<Vec2>& points, float x, float y);

}  // namespace b3::datac

/*
 * Draws on a pixel buffer kept row after row, `width_` pixels per row, and every write passes
 * through the clip rectangle. Resize resets the clip to the whole surface and SetClip narrows it
 * to its overlap with the surface, so a pixel index built from a clipped point is always in range.
 * FillRect intersects with the clip before writing, and the lines, frames and edges are all built
 * from it. Blit copies another canvas through the same clip.
 */
#include "setup/ui/canvas.h"

#include <algorithm>

namespace setup::ui {

// When the two do not overlap, the result keeps the larger corner and has zero size: {0,0,10,10}
// with {20,5,4,4} gives l=20, r=10, so {20,5,0,0}, which is Empty.
Rect Rect::Intersect(const Rect& o) const {
  const int l = std::max(left, o.left), t = std::max(top, o.top);
  const int r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
  if (r <= l || b <= t) return {l, t, 0, 0};
  return {l, t, r - l, b - t};
}

Canvas::Canvas(int width, int height, Rgb fill) { Resize(width, height, fill); }

void Canvas::Resize(int width, int height, Rgb fill) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Earlier contents are discarded and every pixel becomes `fill`; the size is multiplied as
  // size_t.
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
  clip_ = Bounds();
}

void Canvas::SetClip(const Rect& clip) { clip_ = clip.Intersect(Bounds()); }

void Canvas::SetPixel(int x, int y, Rgb c) {
  if (clip_.Contains(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Canvas::BlendPixel(int x, int y, Rgb c, uint8_t alpha) {
  if (!clip_.Contains(x, y) || alpha == 0) return;
  Rgb& p = pixels_[static_cast<size_t>(y) * width_ + x];
  if (alpha == 255) {
    p = c;
    return;
  }
  // Adding 127 before dividing by 255 rounds to the nearest value: alpha 128 of 255 over 0 gives
  // (32640+127)/255 = 128.
  auto mix = [alpha](uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * alpha + b * (255 - alpha) + 127) / 255);
  };
  p = MakeRgb(mix(RedOf(c), RedOf(p)), mix(GreenOf(c), GreenOf(p)), mix(BlueOf(c), BlueOf(p)));
}

void Canvas::FillRect(const Rect& r, Rgb c) {
  const Rect a = r.Intersect(clip_);
  if (a.Empty()) return;
  for (int y = a.top; y < a.Bottom(); ++y) std::fill(Row(y) + a.left, Row(y) + a.Right(), c);
}

// An end at or before the start gives a width or height of zero or less, so nothing is drawn.
void Canvas::HLine(int x0, int x1, int y, Rgb c) { FillRect({x0, y, x1 - x0, 1}, c); }
void Canvas::VLine(int x, int y0, int y1, Rgb c) { FillRect({x, y0, 1, y1 - y0}, c); }

void Canvas::FrameRect(const Rect& r, Rgb c) {
  if (r.Empty()) return;
  HLine(r.left, r.Right(), r.top, c);
  HLine(r.left, r.Right(), r.Bottom() - 1, c);
  VLine(r.left, r.top, r.Bottom(), c);
  VLine(r.Right() - 1, r.top, r.Bottom(), c);
}

// The top and left lines stop one pixel short, so the bottom-right colour takes the top-right and
// bottom-left corners. Ring i is inset by i pixels, and the loop stops at the first empty ring, so
// a depth larger than half the size draws fewer rings.
void Canvas::Edge(const Rect& r, bool sunken, int depth) {
  // The outer ring is shadow/highlight, an inner one (depth 2) dark/face, as on the
  // classic 3-D controls.
  const Rgb outerTopLeft = sunken ? kButtonShadow : kButtonHighlight;
  const Rgb outerBottomRight = sunken ? kButtonHighlight : kBlack;
  const Rgb innerTopLeft = sunken ? kBlack : kButtonFace;
  const Rgb innerBottomRight = sunken ? kButtonFace : kButtonShadow;
  for (int i = 0; i < depth; ++i) {
    const Rect e = r.Inset(i);
    if (e.Empty()) return;
    const Rgb tl = i == 0 ? outerTopLeft : innerTopLeft;
    const Rgb br = i == 0 ? outerBottomRight : innerBottomRight;
    HLine(e.left, e.Right() - 1, e.top, tl);
    VLine(e.left, e.top, e.Bottom() - 1, tl);
    HLine(e.left, e.Right(), e.Bottom() - 1, br);
    VLine(e.Right() - 1, e.top, e.Bottom(), br);
  }
}

void Canvas::Blit(int x, int y, const Canvas& src, const Rgb* transparent) {
  // The destination area lies inside the source placed at (x, y), so `dy - y` and `dx - x` always
  // index inside `src`.
  const Rect a = Rect{x, y, src.Width(), src.Height()}.Intersect(clip_);
  for (int dy = a.top; dy < a.Bottom(); ++dy) {
    const Rgb* s = src.Row(dy - y);
    Rgb* d = Row(dy);
    for (int dx = a.left; dx < a.Right(); ++dx) {
      const Rgb c = s[dx - x];
      if (!transparent || c != *transparent) d[dx] = c;
    }
  }
}

}  // namespace setup::ui

/*
 * Pixel operations on Surface, each clipped to the frame. They fill, copy and stretch blocks
 * combined by a raster operation, and draw thick lines out of filled squares.
 */
#include "game/platform/surface.h"

#include <algorithm>
#include <cstdlib>

namespace b3 {

namespace {

// AND and OR work on all three channels at once, since each channel has its own byte. kCopy, and
// any value outside the enum, takes the source.
inline Rgb Combine(Rgb dst, Rgb src, Rop rop) {
  switch (rop) {
    case Rop::kAnd: return dst & src;
    case Rop::kOr: return dst | src;
    case Rop::kCopy: break;
  }
  return src;
}

}  // namespace

Surface::Surface(int width, int height, Rgb fill) { Resize(width, height, fill); }

// Negative sizes become 0, and every pixel is replaced by `fill`, whatever the old size.
void Surface::Resize(int width, int height, Rgb fill) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
}

void Surface::Fill(Rgb c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Surface::FillRect(int x, int y, int w, int h, Rgb c) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  // std::max(x0, x1) keeps the range from running backwards when the rectangle lies left of the
  // frame or has a negative width. Rows outside the frame never enter the loop.
  for (int yy = y0; yy < y1; ++yy) std::fill(Row(yy) + x0, Row(yy) + std::max(x0, x1), c);
}

void Surface::Blit(int dx, int dy, int w, int h, const Surface& src, int sx, int sy, Rop rop) {
  // Clip against the source, then the destination, moving both origins together.
  if (sx < 0) {
    dx -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    dy -= sy;
    h += sy;
    sy = 0;
  }
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
  // After the origins have moved, the size is cut to what both surfaces have left. For example, dx
  // = -2 and w = 4 have become dx = 0, sx = 2 and w = 2, and a source only 4 wide keeps w at 2.
  w = std::min({w, src.width_ - sx, width_ - dx});
  h = std::min({h, src.height_ - sy, height_ - dy});
  if (w <= 0 || h <= 0) return;
  for (int y = 0; y < h; ++y) {
    const Rgb* s = src.Row(sy + y) + sx;
    Rgb* d = Row(dy + y) + dx;
    if (rop == Rop::kCopy) {
      std::copy(s, s + w, d);
    } else {
      for (int x = 0; x < w; ++x) d[x] = Combine(d[x], s[x], rop);
    }
  }
}

void Surface::StretchBlit(int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy, int sw, int sh,
                          Rop rop) {
  // Zero destination sizes or empty source sizes draw nothing. Negative dw or dh mirror the block
  // instead of being rejected.
  if (dw == 0 || dh == 0 || sw <= 0 || sh <= 0) return;
  const bool mirrorX = dw < 0, mirrorY = dh < 0;
  const int w = std::abs(dw), h = std::abs(dh);
  const int left = mirrorX ? dx + dw : dx;
  const int top = mirrorY ? dy + dh : dy;
  const int x0 = std::max(0, left), x1 = std::min(width_, left + w);
  const int y0 = std::max(0, top), y1 = std::min(height_, top + h);
  for (int y = y0; y < y1; ++y) {
    const int iy = mirrorY ? (top + h - 1 - y) : (y - top);
    // The nearest source row is found by integer scaling in 64 bits, so large sizes cannot
    // overflow the product. Rows falling outside the source are skipped.
    const int srcY = sy + static_cast<int>(static_cast<int64_t>(iy) * sh / h);
    if (srcY < 0 || srcY >= src.height_) continue;
    const Rgb* s = src.Row(srcY);
    Rgb* d = Row(y);
    for (int x = x0; x < x1; ++x) {
      const int ix = mirrorX ? (left + w - 1 - x) : (x - left);
      // For example, dx = 8 and dw = -4 from a 2-wide source give left 4. Then x = 4 maps to ix 3
      // and srcX 3 * 2 / 4 = 1, the source's last column.
      const int srcX = sx + static_cast<int>(static_cast<int64_t>(ix) * sw / w);
      if (srcX < 0 || srcX >= src.width_) continue;
      d[x] = Combine(d[x], s[srcX], rop);
    }
  }
}

void Surface::Line(int x0, int y0, int x1, int y1, Rgb c, int penWidth) {
  const int pen = std::max(1, penWidth);
  // The pen square starts (pen - 1) / 2 pixels up and to the left: pen 3 covers x - 1 .. x + 1,
  // and pen 2 covers x .. x + 1.
  const int lo = -(pen - 1) / 2;
  auto plot = [&](int x, int y) { FillRect(x + lo, y + lo, pen, pen, c); };
  // Bresenham
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // err holds the error for both axes at once, with dy negative. Each step moves in x, in y, or in
  // both, and the endpoint is plotted before the loop ends.
  int err = dx + dy;
  for (;;) {
    plot(x0, y0);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

}  // namespace b3

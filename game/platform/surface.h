#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace b3 {

// A colour as 0x00RRGGBB.
using Rgb = uint32_t;
constexpr Rgb MakeRgb(uint8_t r, uint8_t g, uint8_t b) {
  return (static_cast<Rgb>(r) << 16) | (static_cast<Rgb>(g) << 8) | b;
}
constexpr uint8_t RedOf(Rgb c) { return static_cast<uint8_t>(c >> 16); }
constexpr uint8_t GreenOf(Rgb c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t BlueOf(Rgb c) { return static_cast<uint8_t>(c); }

// A rectangle of a surface or the client area: x, y of its top-left corner and its size.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  bool operator==(const Rect&) const = default;
};

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// How a blit combines the source with what is already there.
enum class Rop { kCopy, kAnd, kOr };

// A 32-bit RGB frame: the window's client area, an off-screen buffer or a picture.
// Everything is clipped to both surfaces; nothing ever writes outside a frame.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Rgb fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // New size; the content becomes `fill`.
  void Resize(int width, int height, Rgb fill = 0);

  Rgb Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void SetPixel(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<size_t>(y) * width_ + x] = c;
  }
  Rgb* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const Rgb* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const std::vector<Rgb>& Pixels() const { return pixels_; }

  void Fill(Rgb c);
  void FillRect(int x, int y, int w, int h, Rgb c);
  void FillRect(const Rect& r, Rgb c) { FillRect(r.x, r.y, r.width, r.height, c); }

  // Copies the w x h block at (sx, sy) of `src` to (dx, dy), combined by `rop`.
  void Blit(int dx, int dy, int w, int h, const Surface& src, int sx, int sy, Rop rop = Rop::kCopy);

  // Stretches the sw x sh block at (sx, sy) of `src` onto dw x dh at (dx, dy), nearest
  // pixel. A negative dw mirrors horizontally: the block then covers dx + dw .. dx - 1
  // with the source's first column at the right (a negative dh mirrors vertically).
  void StretchBlit(int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy, int sw, int sh,
                   Rop rop = Rop::kCopy);

  // A line from (x0, y0) to (x1, y1) inclusive, `penWidth` pixels wide.
  void Line(int x0, int y0, int x1, int y1, Rgb c, int penWidth = 1);

  bool operator==(const Surface& other) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};

}  // namespace b3

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace setup::ui {

// A colour as 0x00RRGGBB.
using Rgb = uint32_t;
constexpr Rgb MakeRgb(uint8_t r, uint8_t g, uint8_t b) {
  return (static_cast<Rgb>(r) << 16) | (static_cast<Rgb>(g) << 8) | b;
}
constexpr uint8_t RedOf(Rgb c) { return static_cast<uint8_t>(c >> 16); }
constexpr uint8_t GreenOf(Rgb c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t BlueOf(Rgb c) { return static_cast<uint8_t>(c); }

// The few system colours the setup program's windows use.
constexpr Rgb kBlack = 0x000000;
constexpr Rgb kWhite = 0xFFFFFF;
constexpr Rgb kButtonFace = 0xC0C0C0;
constexpr Rgb kButtonShadow = 0x808080;
constexpr Rgb kButtonHighlight = 0xFFFFFF;
constexpr Rgb kWindowColor = 0xFFFFFF;
constexpr Rgb kHighlight = 0x000080;
constexpr Rgb kHighlightText = 0xFFFFFF;
constexpr Rgb kNavy = 0x000080;
constexpr Rgb kTeal = 0x008080;

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int x, int y) const { return x >= left && y >= top && x < Right() && y < Bottom(); }
  // The rectangle shrunk by `d` pixels on every side.
  Rect Inset(int d) const { return {left + d, top + d, width - 2 * d, height - 2 * d}; }
  Rect Offset(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
  Rect Intersect(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

// A 32-bit RGB drawing surface of the setup program's own: the background window, a
// paint box, a custom control or a picture. Every operation clips to the surface and
// to the clip rectangle, so nothing is ever written outside it.
class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height, Rgb fill = kBlack);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect Bounds() const { return {0, 0, width_, height_}; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  void Resize(int width, int height, Rgb fill = kBlack);

  Rgb Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void SetPixel(int x, int y, Rgb c);
  const Rgb* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  Rgb* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const std::vector<Rgb>& Pixels() const { return pixels_; }

  // Limits every later drawing operation to `clip` (within the surface).
  void SetClip(const Rect& clip);
  void ResetClip() { clip_ = Bounds(); }
  const Rect& Clip() const { return clip_; }

  void Fill(Rgb c) { FillRect(Bounds(), c); }
  void FillRect(const Rect& r, Rgb c);
  // A one-pixel outline of `r`.
  void FrameRect(const Rect& r, Rgb c);
  void HLine(int x0, int x1, int y, Rgb c);  // x0 .. x1 - 1
  void VLine(int x, int y0, int y1, Rgb c);  // y0 .. y1 - 1
  // A sunken (or raised) edge `depth` pixels thick, drawn inside `r`.
  void Edge(const Rect& r, bool sunken, int depth = 1);

  // Copies `src` to (x, y); pixels of `transparent` (when given) are left out.
  void Blit(int x, int y, const Canvas& src, const Rgb* transparent = nullptr);
  void Blit(int x, int y, const Canvas& src, Rgb transparent) { Blit(x, y, src, &transparent); }

  // Blends `c` over the pixel with coverage `alpha` (0..255).
  void BlendPixel(int x, int y, Rgb c, uint8_t alpha);

  bool operator==(const Canvas& o) const {
    return width_ == o.width_ && height_ == o.height_ && pixels_ == o.pixels_;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  Rect clip_;
  std::vector<Rgb> pixels_;
};

}  // namespace setup::ui

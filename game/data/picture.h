#pragma once

#include <array>
#include <cstdint>

namespace b3 {

// A 32 x 32 terrain picture of game-palette indexes. The pixels are kept column by
// column, the way the data files store them and the drawing reads them: the index for
// column x, row y is at position 32 * x + y.
struct Picture {
  static constexpr int kSize = 32;
  static constexpr int kPixelCount = kSize * kSize;

  std::array<uint8_t, kPixelCount> pixels{};

  static constexpr int IndexOf(int x, int y) { return kSize * x + y; }
  uint8_t At(int x, int y) const { return pixels[IndexOf(x, y)]; }
  void Set(int x, int y, uint8_t index) { pixels[IndexOf(x, y)] = index; }

  bool operator==(const Picture&) const = default;
};

// A picture drawn over what lies beneath it: pixels of the `transparent` index are left
// out (map objects and the angler).
struct MaskedPicture : Picture {
  uint8_t transparent = 0;

  bool operator==(const MaskedPicture&) const = default;
};

}  // namespace b3

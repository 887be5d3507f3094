#pragma once

#include <array>
#include <cstdint>

#include "game/platform/surface.h"

namespace b3 {

// The game's 256 fixed colours. A palette index in any picture of the data files (terrain
// tiles, water colours, the screensaver's water) means the colour of this table.
extern const std::array<Rgb, 256> kGamePalette;

// The colour of a palette index; indices outside 0-255 wrap as a byte does.
inline Rgb PaletteColour(int index) { return kGamePalette[static_cast<uint8_t>(index)]; }

// One entry of the logical palette: the colour and how the display may map it.
struct PaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flags = 0;
};

// Entries 10-245 ask for a display slot of their own; the static colours 0-9 and
// 246-255 carry no flag.
constexpr uint8_t kPaletteNoCollapse = 0x04;

struct LogicalPalette {
  std::array<PaletteEntry, 256> entries{};
};

// The logical palette built from the table. On a true-colour display realising it changes
// nothing: every index already shows its exact colour.
LogicalPalette CreateGamePalette();

// The marker the game window keeps once its first paint has created the palette.
constexpr int kPaletteReadyMarker = 47;

// Called at the start of every paint: creates the palette on the first one (paletteReady
// becomes 47). Returns true when this paint created it.
bool PreparePaletteForPaint(int& paletteReady);

}  // namespace b3

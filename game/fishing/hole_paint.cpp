/*
 * Paints the at-hole screen onto a surface. The surface is cleared to black. Only the grid cells
 * inside the rectangle that HoleLitCells gives for the hour are blitted, and the angler is drawn
 * over them through its mask. The player, hole and world names, the rig panel lines, the status
 * text and the clock are then drawn in green.
 */
#include "game/fishing/hole_paint.h"

#include <algorithm>

#include "game/fishing/fishing_context.h"
#include "game/fishing/hole_grid.h"
#include "game/fishing/hole_panel.h"
#include "game/platform/text.h"

namespace b3 {

namespace {

constexpr Rgb kHoleGreen = MakeRgb(0, 255, 0);
constexpr int kPanelX = 340;
constexpr int kPanelY = 110;

}  // namespace

// The default is the whole 10x10 grid. At hours 5 and 20 the window is 8 columns by 6 rows round
// the angler; before 5 or after 20 it is 4 columns by 3 rows. Example: hour 2 at column 0, row 9
// gives {-1, 2, 8, 10}, which clamps to {0, 2, 8, 9}.
LitCells HoleLitCells(int hour, int column, int row) {
  LitCells lit{0, 9, 0, 9};
  if (hour == 5 || hour == 20)
    lit = {column - 3, column + 4, row - 2, row + 3};
  else if (hour < 5 || hour > 20)
    lit = {column - 1, column + 2, row - 1, row + 1};
  // Clamping keeps every index inside the 10x10 grid, so c * 10 + r stays within the 100 cells.
  // Near an edge the window shrinks rather than shifting.
  lit.firstColumn = std::clamp(lit.firstColumn, 0, 9);
  lit.lastColumn = std::clamp(lit.lastColumn, 0, 9);
  lit.firstRow = std::clamp(lit.firstRow, 0, 9);
  lit.lastRow = std::clamp(lit.lastRow, 0, 9);
  return lit;
}

void PaintHoleScreen(Surface& surface, const HoleScreenView& view) {
  const HoleVisit& visit = view.visit;
  // All on black: a shorter rig line or status text leaves nothing of a longer one behind.
  surface.FillRect(0, 0, surface.Width(), surface.Height(), 0);
  // The grid: only the lit cells round the angler; the angler is seen even in the dark.
  const LitCells lit = HoleLitCells(static_cast<int>(view.timeOfDay), visit.column, visit.row);
  // The cast truncates the hour, so 5.9 counts as hour 5. A null cell is skipped and stays black.
  for (int c = lit.firstColumn; c <= lit.lastColumn; ++c)
    for (int r = lit.firstRow; r <= lit.lastRow; ++r)
      if (const Surface* cell = view.cells[static_cast<size_t>(c * 10 + r)])
        surface.Blit(c * kCellPixels, r * kCellPixels, kCellPixels, kCellPixels, *cell, 0, 0);
  if (view.angler && view.anglerMask) {
    const int x = visit.column * kCellPixels, y = visit.row * kCellPixels;
    // The mask is ANDed first to clear the pixels the picture covers, then the picture is ORed in.
    // Skipping the AND would mix the picture with the cell under it.
    surface.Blit(x, y, kCellPixels, kCellPixels, *view.anglerMask, 0, 0, Rop::kAnd);
    surface.Blit(x, y, kCellPixels, kCellPixels, *view.angler, 0, 0, Rop::kOr);
  }

  const Font font = Font::Default();
  // The height of one line of text spaces the rig panel rows and the three clock rows.
  const int h = MeasureText(font, "X").height;
  DrawText(surface, 0, 370, "Player: " + view.character.name, font, kHoleGreen);
  DrawText(surface, 0, 390, "Hole: " + view.hole.name, font, kHoleGreen);
  DrawText(surface, 0, 410, "World: " + view.world.name, font, kHoleGreen);
  // Masking with 3 keeps the rig number at 0-3, which the panel shows as "Rig 1" to "Rig 4".
  const auto lines = RigPanelLines(view.session.ActiveRig(), view.session.activeRig & 3, view.catalogue.items,
                                   view.catalogue.tackle);
  for (size_t i = 0; i < lines.size(); ++i)
    DrawText(surface, kPanelX, kPanelY + static_cast<int>(i) * h, lines[i], font, kHoleGreen);
  DrawText(surface, 10, 330, visit.status, font, kHoleGreen);
  DrawText(surface, 498, 80 - h, "Time Left", font, kHoleGreen);
  DrawText(surface, 522, 80, TimeLeftText(view.session.timeLeft), font, kHoleGreen);
  DrawText(surface, 522, 80 + h, TimeOfDayText(view.timeOfDay), font, kHoleGreen);
}

}  // namespace b3

#include "game/compete/text_view.h"

#include <algorithm>

#include "game/platform/text.h"

namespace b3 {

namespace {

constexpr int kUnitX = 8;
constexpr int kUnitY = 14;
constexpr Rgb kTextGreen = MakeRgb(0, 255, 0);

}  // namespace

void PaintTextLines(Surface& surface, const std::vector<std::string>& lines, int scrollX, int scrollY) {
  // Courier New of 10 points is 8 pixels a character at 96 dpi: one scroll unit.
  const Font font = Font::CourierNew(10);
  const int rows = surface.Height() / kUnitY + 1;
  // The lines are closer than the font's cells are tall: on a black page, each line drawn
  // without a box keeps the descenders of the line above it.
  surface.Fill(0);
  for (int row = 0; row < rows; ++row) {
    const size_t line = static_cast<size_t>(scrollY + row);
    if (scrollY + row < 0 || line >= lines.size()) break;
    DrawText(surface, 4 - scrollX * kUnitX, row * kUnitY, lines[line], font, kTextGreen,
             TextBackground::kTransparent);
  }
}

int TextColumns(const std::vector<std::string>& lines) {
  size_t longest = 0;
  for (const auto& line : lines) longest = std::max(longest, line.size());
  return static_cast<int>(longest) + 1;
}

std::optional<ScrollKeyAction> ScrollKey(const KeyEvent& key) {
  switch (key.key) {
    case key::kPageUp: return ScrollKeyAction{ScrollAxis::kVertical, ScrollAction::kPageUp};
    case key::kPageDown: return ScrollKeyAction{ScrollAxis::kVertical, ScrollAction::kPageDown};
    case key::kHome: return ScrollKeyAction{ScrollAxis::kVertical, ScrollAction::kTop};
    case key::kEnd: return ScrollKeyAction{ScrollAxis::kVertical, ScrollAction::kBottom};
    case key::kUp: return ScrollKeyAction{ScrollAxis::kVertical, ScrollAction::kLineUp};
    case key::kDown: return ScrollKeyAction{ScrollAxis::kVertical, ScrollAction::kLineDown};
    case key::kLeft: return ScrollKeyAction{ScrollAxis::kHorizontal, ScrollAction::kPageUp};
    case key::kRight: return ScrollKeyAction{ScrollAxis::kHorizontal, ScrollAction::kPageDown};
    default: return std::nullopt;
  }
}

}  // namespace b3

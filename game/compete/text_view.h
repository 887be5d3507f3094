#pragma once

// The text views (records, session statistics): lines of fixed-pitch text, one per row of
// the window's scroll units (8 pixels across, 14 down), scrolled with the window's bars.

#include <optional>
#include <string>
#include <vector>

#include "game/platform/keys.h"
#include "game/platform/surface.h"
#include "game/platform/window_handler.h"

namespace b3 {

// Draws the lines from the scroll position on (in units), green on black.
void PaintTextLines(Surface& surface, const std::vector<std::string>& lines, int scrollX, int scrollY);

// The content size of the lines, in scroll units: the longest line, and the lines.
int TextColumns(const std::vector<std::string>& lines);

// What a scroll key does in the text views: Page Up and Page Down a page, Home and End to
// the top and the bottom, Up and Down a line, Left and Right a page across. Nothing for
// any other key.
struct ScrollKeyAction {
  ScrollAxis axis;
  ScrollAction action;
};
std::optional<ScrollKeyAction> ScrollKey(const KeyEvent& key);

}  // namespace b3

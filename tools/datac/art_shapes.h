#pragma once

// The shape lines of the picture recipes (baits, the catches that are not fish, and the
// extras of a fish). Coordinates are picture pixels and may have fractions; colours are
// six hex digits RRGGBB.
//
//   ellipse CX CY RX RY COLOUR          circle CX CY R COLOUR
//   shaded CX CY RX RY TOP BOTTOM       an ellipse shaded from its top to its bottom colour
//   poly COLOUR X,Y X,Y ...             line X0 Y0 X1 Y1 WIDTH COLOUR
//   path WIDTH COLOUR X,Y X,Y ...       a stroke through the points
//   arc CX CY R FROM TO WIDTH COLOUR    part of a circle, angles in degrees (0 = right, 90 = down)
//   worm X0 Y0 X1 Y1 THICK WAVES AMPLITUDE COLOUR [RINGS]
//                                       a wavy tube; RINGS colours its segment rings
//   dots SEED COUNT X0 Y0 X1 Y1 R COLOUR  small dots inside what is already painted there

#include "game/platform/surface.h"
#include "tools/datac/art_canvas.h"
#include "tools/datac/text_source.h"

namespace b3::datac {

// The lines of a recipe file that hold words (blank and comment lines dropped).
std::vector<SourceLine> ContentLines(const std::filesystem::path& path);

// A colour word: RRGGBB.
Rgb ParseColour(const SourceLine& line, size_t i);

// Paints one shape line; false when the line is not a shape.
bool PaintShapeLine(const SourceLine& line, ArtCanvas& canvas);

}  // namespace b3::datac

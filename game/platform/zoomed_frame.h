#pragma once

#include <string_view>

#include "game/platform/surface.h"
#include "game/platform/text.h"

namespace b3 {

// The client area as a window shows it at a zoom: each pixel a zoom x zoom square (no
// smoothing), and each text kept by the text capture (SetTextCapture on `client`) that
// still stands as drawn made again at the zoomed size, so that it stays sharp. Texts that
// no longer stand are dropped from the capture.
void ZoomFrame(const Surface& client, int zoom, Surface& out);

// The font a text is drawn again with at a zoom: `zoom` times its size, or a point or two
// less where the larger font runs wider than the zoomed cell (`width` pixels), so that the
// text's last letters are not cut off.
Font ZoomedFont(const Font& font, std::string_view text, int zoom, int width);

// Each pixel of `from` as a zoom x zoom square of `to` (sized to fit).
void ScaleNearest(const Surface& from, int zoom, Surface& to);

}  // namespace b3

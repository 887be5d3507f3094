#pragma once

#include "game/platform/surface.h"

namespace b3 {

// The client area as a window shows it at a zoom: each pixel a zoom x zoom square (no
// smoothing), and each text kept by the text capture (SetTextCapture on `client`) that
// still stands as drawn made again at the zoomed size, so that it stays sharp. Texts that
// no longer stand are dropped from the capture.
void ZoomFrame(const Surface& client, int zoom, Surface& out);

// Each pixel of `from` as a zoom x zoom square of `to` (sized to fit).
void ScaleNearest(const Surface& from, int zoom, Surface& to);

}  // namespace b3

/*
 * Builds the zoomed picture of the client area. ScaleNearest turns each client pixel into a solid
 * square. ZoomFrame then drops every captured text whose cell no longer shows the pixels recorded
 * after it was drawn. It draws each remaining text again, at the zoomed size, over a scaled copy
 * of what the cell held before the text. The redrawn cell is kept in the capture together with its
 * zoom, so a later frame at the same zoom only blits it.
 */
#include "game/platform/zoomed_frame.h"

#include <algorithm>

#include "game/platform/text.h"

namespace b3 {

void ScaleNearest(const Surface& from, int zoom, Surface& to) {
  // Resizes only when the size differs; a 40x30 source at zoom 3 needs a 120x90 target.
  if (to.Width() != from.Width() * zoom || to.Height() != from.Height() * zoom)
    to.Resize(from.Width() * zoom, from.Height() * zoom);
  for (int y = 0; y < from.Height(); ++y) {
    const Rgb* in = from.Row(y);
    Rgb* out = to.Row(y * zoom);
    for (int x = 0; x < from.Width(); ++x) std::fill_n(out + x * zoom, zoom, in[x]);
    // The other zoom - 1 rows of the band copy the finished first row whole.
    for (int i = 1; i < zoom; ++i) std::copy_n(out, to.Width(), to.Row(y * zoom + i));
  }
}

Font ZoomedFont(const Font& font, std::string_view text, int zoom, int width) {
  Font zoomed = font;
  zoomed.points *= zoom;
  while (zoomed.points > font.points && MeasureText(zoomed, text).width > width) --zoomed.points;
  return zoomed;
}

void ZoomFrame(const Surface& client, int zoom, Surface& out) {
  ScaleNearest(client, zoom, out);
  auto& texts = CapturedTexts();
  // A text is dropped when its cell reaches past the client, or when the client's pixels there
  // differ from `after`, the pixels recorded once it was drawn.
  std::erase_if(texts, [&](const CapturedText& t) {
    return t.cell.x + t.cell.width > client.Width() || t.cell.y + t.cell.height > client.Height() ||
           PixelsOf(client, t.cell) != t.after;
  });
  for (CapturedText& t : texts) {
    // `t.zoom` remembers the zoom `t.zoomed` was built for.
    if (t.zoom != zoom) {
      // What the cell showed before the text, zoomed, with the text drawn on it at size.
      Surface before(t.cell.width, t.cell.height);
      for (int y = 0; y < t.cell.height; ++y)
        std::copy_n(t.before.data() + static_cast<size_t>(y) * t.cell.width, t.cell.width, before.Row(y));
      ScaleNearest(before, zoom, t.zoomed);
      // The text's position is scaled by the zoom, and the font is fitted to its width times the
      // zoom.
      DrawText(t.zoomed, t.at.x * zoom, t.at.y * zoom, t.text,
               ZoomedFont(t.font, t.text, zoom, t.width * zoom), t.colour, TextBackground::kTransparent);
      t.zoom = zoom;
    }
    // Covers the blocky scaled cell with the sharp one.
    out.Blit(t.cell.x * zoom, t.cell.y * zoom, t.zoomed.Width(), t.zoomed.Height(), t.zoomed, 0, 0);
  }
}

}  // namespace b3

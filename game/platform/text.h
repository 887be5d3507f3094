#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/platform/surface.h"

namespace b3 {

// The game's fonts. Courier New is drawn with Liberation Mono, Arial and the window's
// default font with Liberation Sans (same metrics), found through fontconfig. Sizes are
// points at 96 dots per inch, so a 47-point font is 63 pixels from em top to em bottom.
enum class FontFace { kDefault, kCourierNew, kArial };

struct Font {
  FontFace face = FontFace::kDefault;
  int points = 9;
  bool bold = false;

  static Font Default() { return {}; }
  static Font CourierNew(int points) { return {FontFace::kCourierNew, points, false}; }
  static Font Arial(int points) { return {FontFace::kArial, points, false}; }
  bool operator==(const Font&) const = default;
};

// "Default", "Courier New" or "Arial": the name texts are logged under.
const char* FontName(FontFace face);

struct TextSize {
  int width = 0;
  int height = 0;  // the font's cell height (ascent + descent)
};

enum class TextBackground { kOpaque, kTransparent };

// Texts are the game's 8-bit text (Windows-1252). A tab advances to the next stop of eight
// space widths. Nothing else breaks a line.
TextSize MeasureText(const Font& font, std::string_view text);

// Draws one line of text with the top-left corner of its cell at (x, y). With an opaque
// background the cell is filled with `background` first (black, as the game's screens
// have it). Returns the cell's size.
TextSize DrawText(Surface& surface, int x, int y, std::string_view text, const Font& font, Rgb colour,
                  TextBackground mode = TextBackground::kOpaque, Rgb background = 0);

// Draws one line of text centred horizontally and vertically in `box`, not clipped to it.
TextSize DrawTextCentred(Surface& surface, const Rect& box, std::string_view text, const Font& font,
                         Rgb colour, TextBackground mode = TextBackground::kOpaque, Rgb background = 0);

// Every text drawn is noted here (while noting is on), so that a script can list the
// words of a screen and where they stand. The backends clear the list before each paint.
struct DrawnText {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string text;  // UTF-8
  std::string font;  // FontName
  int points = 0;
  bool bold = false;
  Rgb colour = 0;
};
void SetTextNoting(bool on);
bool TextNoting();
// Notes a text as drawn without drawing it: a paint that redraws only what changed still
// lists every text of its screen.
void NoteText(int x, int y, std::string_view text, const Font& font, Rgb colour);
void ClearDrawnTexts();
const std::vector<DrawnText>& DrawnTexts();

// The window draws texts again at its zoomed size, so that they stay sharp. While a target
// is set, every text drawn on it is kept with the pixels of its cell before and after the
// text was drawn (the cell is the part of the text on the target); the window redraws a
// kept text only while its cell still shows exactly what the text left there.
struct CapturedText {
  Rect cell;
  Point at;          // where the text begins, from the cell's corner (negative where it is cut off)
  int width = 0;     // the whole text's width, as far as its glyphs reach
  std::string text;  // the game's 8-bit text
  Font font;
  Rgb colour = 0;
  std::vector<Rgb> before;
  std::vector<Rgb> after;
  // The window's zoomed drawing of the cell, made once per zoom.
  int zoom = 0;
  Surface zoomed;
};
void SetTextCapture(const Surface* target);
// An opaque text that was drawn on another picture and copied to `surface` at (x, y) (a
// screen composed off screen): kept as if drawn there, so a zoomed window shows it sharp too.
// Draws nothing.
void NoteCopiedText(const Surface& surface, int x, int y, std::string_view text, const Font& font, Rgb colour,
                    Rgb background = 0);
std::vector<CapturedText>& CapturedTexts();
// The pixels of a rectangle that lies inside the surface, row by row.
std::vector<Rgb> PixelsOf(const Surface& surface, const Rect& r);

// The TrueType file a face is drawn with (found through fontconfig); empty when none.
std::string FontFile(FontFace face, bool bold = false);

// False when no font file could be found (texts are then noted but not drawn).
bool FontsAvailable();

}  // namespace b3

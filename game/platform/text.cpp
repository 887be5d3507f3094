/*
 * Draws text on surfaces with FreeType glyphs from font files that fontconfig finds. FontCache
 * loads one SizedFace per face, size and boldness, and each SizedFace renders and caches glyphs as
 * coverage masks. DrawText measures a CP-1252 string, blends its glyphs onto the surface and
 * returns its advance and height. Three function-local singletons hold shared state: the font
 * cache, the list of noted texts, and the capture. The capture keeps each text drawn on the one
 * surface given to SetTextCapture, with its cell's pixels before and after drawing. SetTextCapture
 * must come before the draws it should keep, and it clears what was kept.
 */
#include "game/platform/text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>

#include "game/platform/encoding.h"

namespace b3 {

namespace {

// A rendered glyph: 8-bit coverage, its offset from the pen position on the baseline.
struct Glyph {
  // Pixels from the pen position to the bitmap's left edge; this can be negative.
  int left = 0;
  int top = 0;  // rows above the baseline
  int width = 0;
  int rows = 0;
  // Whole pixels the pen moves after this glyph.
  int advance = 0;
  std::vector<uint8_t> coverage;
};

// One face at one size, with the glyphs drawn so far.
class SizedFace {
 public:
  // A file that cannot be opened leaves face_ null. Ok() is then false, and every glyph renders
  // empty with zero advance.
  SizedFace(FT_Library library, const std::string& file, int points) {
    if (FT_New_Face(library, file.c_str(), 0, &face_) != 0) {
      face_ = nullptr;
      return;
    }
    // Size in 26.6 points at 96 dpi. Ascent and descent below are rounded up to whole pixels by
    // adding 63 before shifting.
    FT_Set_Char_Size(face_, 0, points * 64, 96, 96);
    ascent_ = static_cast<int>((face_->size->metrics.ascender + 63) >> 6);
    descent_ = static_cast<int>((-face_->size->metrics.descender + 63) >> 6);
  }
  ~SizedFace() {
    if (face_) FT_Done_Face(face_);
  }
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;

  bool Ok() const { return face_ != nullptr; }
  int Ascent() const { return ascent_; }
  int Height() const { return ascent_ + descent_; }

  // Glyphs are rendered on first use. Returned references stay valid: the Latin ones are heap
  // objects held by the array, and unordered_map nodes do not move when it grows.
  const Glyph& Get(char32_t cp) {
    if (cp < 256) {
      auto& slot = latin_[cp];
      if (!slot) slot = std::make_unique<Glyph>(Render(cp));
      return *slot;
    }
    auto it = other_.find(cp);
    if (it == other_.end()) it = other_.emplace(cp, Render(cp)).first;
    return it->second;
  }

 private:
  Glyph Render(char32_t cp) {
    Glyph g;
    // A missing glyph or a load failure yields an empty glyph of zero advance, which is cached
    // like any other.
    if (!face_ || FT_Load_Char(face_, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return g;
    const FT_GlyphSlot slot = face_->glyph;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.rows = static_cast<int>(slot->bitmap.rows);
    // The advance is rounded to the nearest pixel from 26.6.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
    for (int y = 0; y < g.rows; ++y)
      for (int x = 0; x < g.width; ++x)
        g.coverage[static_cast<size_t>(y) * g.width + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    return g;
  }

  FT_Face face_ = nullptr;
  int ascent_ = 0;
  int descent_ = 0;
  std::array<std::unique_ptr<Glyph>, 256> latin_;
  std::unordered_map<char32_t, Glyph> other_;
};

// Courier New maps to the mono family; every other face, Default included, maps to the sans
// family.
const char* FamilyOf(FontFace face) {
  return face == FontFace::kCourierNew ? "Liberation Mono" : "Liberation Sans";
}

// Asks fontconfig for the family's file; falls back to where Debian puts the fonts.
std::string FindFontFile(FontFace face, bool bold) {
  std::string found;
  if (FcInit()) {
    // fontconfig keeps its configuration until FcFini; give it back when the program ends.
    static const bool finiAtExit = std::atexit([] { FcFini(); }) == 0;
    (void)finiAtExit;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(FamilyOf(face)));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        found = reinterpret_cast<const char*>(file);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  // The fallback path is not checked here; FontFile checks it, and a face that cannot open it
  // reports failure.
  if (found.empty()) {
    const std::string dir = "/usr/share/fonts/truetype/liberation/";
    const std::string base = face == FontFace::kCourierNew ? "LiberationMono" : "LiberationSans";
    found = dir + base + (bold ? "-Bold.ttf" : "-Regular.ttf");
  }
  return found;
}

class FontCache {
 public:
  FontCache() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  ~FontCache() {
    // Faces are freed before the library they belong to.
    faces_.clear();
    if (library_) FT_Done_FreeType(library_);
  }

  SizedFace* Get(const Font& font) {
    if (!library_) return nullptr;
    // A size of 0 or below means 9 points.
    const int points = font.points > 0 ? font.points : 9;
    const auto key = std::make_tuple(static_cast<int>(font.face), points, font.bold);
    auto it = faces_.find(key);
    if (it == faces_.end()) {
      auto face = std::make_unique<SizedFace>(library_, File(font.face, font.bold), points);
      // A face that failed is cached too, so it is not retried, and only the first failure is
      // reported.
      if (!face->Ok() && !warned_) {
        std::fprintf(stderr, "bogwaddle3: no font file for %s (install fonts-liberation)\n",
                     FontName(font.face));
        warned_ = true;
      }
      it = faces_.emplace(key, std::move(face)).first;
    }
    // Callers get nullptr for a face that failed.
    return it->second->Ok() ? it->second.get() : nullptr;
  }

 private:
  // File lookups are cached per face and boldness, since several sizes share one file.
  const std::string& File(FontFace face, bool bold) {
    const auto key = std::make_pair(static_cast<int>(face), bold);
    auto it = files_.find(key);
    if (it == files_.end()) it = files_.emplace(key, FindFontFile(face, bold)).first;
    return it->second;
  }

  FT_Library library_ = nullptr;
  std::map<std::tuple<int, int, bool>, std::unique_ptr<SizedFace>> faces_;
  std::map<std::pair<int, bool>, std::string> files_;
  bool warned_ = false;
};

FontCache& Fonts() {
  static FontCache cache;
  return cache;
}

// Texts drawn while `on` holds; noting starts on.
struct TextNotes {
  bool on = true;
  std::vector<DrawnText> texts;
};

TextNotes& Notes() {
  static TextNotes notes;
  return notes;
}

struct TextCapture {
  const Surface* target = nullptr;
  std::vector<CapturedText> texts;
};

TextCapture& Capture() {
  static TextCapture capture;
  return capture;
}

// Keeps a text about to be drawn with what its cell shows now; nullptr when it is not kept.
// `area` is the whole text (its advance or its glyphs' reach, and its height); the cell kept
// is the part of it on the surface.
CapturedText* StartCapture(const Surface& surface, const Rect& area, std::string_view text, const Font& font,
                           Rgb colour) {
  // Only the surface given to SetTextCapture keeps texts.
  TextCapture& capture = Capture();
  if (capture.target != &surface) return nullptr;
  const int left = std::max(area.x, 0), top = std::max(area.y, 0);
  const int right = std::min(area.x + area.width, surface.Width());
  const int bottom = std::min(area.y + area.height, surface.Height());
  if (right <= left || bottom <= top) return nullptr;
  const Rect cell{left, top, right - left, bottom - top};
  // The area's corner relative to the cell's; it is zero or negative. For example, area.x = -3
  // gives a cell from 0 and at.x = -3.
  const Point at{area.x - left, area.y - top};
  std::vector<Rgb> before = PixelsOf(surface, cell);
  // The same text drawn again over itself, as it still stands: what it was drawn over is
  // what the cell showed before the first time, not the text itself.
  for (const CapturedText& t : capture.texts)
    if (t.cell == cell && t.at == at && t.text == text && t.font == font && t.colour == colour &&
        t.after == before) {
      // Drawing the same text again over its own pixels keeps the first `before`. Without this,
      // the text itself would count as its background.
      before = t.before;
      break;
    }
  // A text drawn over the cell of an earlier one replaces it.
  std::erase_if(capture.texts, [&](const CapturedText& t) {
    // Earlier texts whose cells lie wholly inside the new cell are dropped.
    return t.cell.x >= cell.x && t.cell.y >= cell.y && t.cell.x + t.cell.width <= cell.x + cell.width &&
           t.cell.y + t.cell.height <= cell.y + cell.height;
  });
  // The list is capped at 4096 by dropping the oldest.
  if (capture.texts.size() >= 4096) capture.texts.erase(capture.texts.begin());
  capture.texts.push_back(
      {cell, at, area.width, std::string(text), font, colour, std::move(before), {}, 0, {}});
  // The pointer is valid only until the list changes again, so callers fill in `after` at once.
  return &capture.texts.back();
}

int Advance(SizedFace& face, char32_t cp, int pen) {
  if (cp == U'\t') {
    const int stop = 8 * face.Get(U' ').advance;
    // Tab stops fall every eight space advances. With a space 4 wide the stop is 32: pen 10 moves
    // 22, and pen 32 moves a full 32. A zero-width space makes tabs zero-width.
    return stop > 0 ? (pen / stop + 1) * stop - pen : 0;
  }
  return face.Get(cp).advance;
}

inline uint8_t Mix(uint8_t under, uint8_t over, int alpha) {
  // A rounded blend by alpha over 255; under 0, over 255 and alpha 128 give 128.
  return static_cast<uint8_t>((under * (255 - alpha) + over * alpha + 127) / 255);
}

// How far the text's glyphs reach to the right of x: at least its advance, and further where
// the last letter leans past it (an italic-like "f" or a bold stroke).
int InkWidth(SizedFace& face, std::string_view text, int advance) {
  int pen = 0, right = advance;
  for (unsigned char c : text) {
    const char32_t cp = Cp1252ToCodePoint(c);
    const Glyph& g = face.Get(cp);
    // Only glyphs with pixels can widen the reach; spaces cannot.
    if (g.width > 0) right = std::max(right, pen + g.left + g.width);
    pen += Advance(face, cp, pen);
  }
  return right;
}

// The area a zoomed window keeps for a text: its advance and height, widened to the glyphs'
// reach.
Rect CaptureArea(const Surface& surface, int x, int y, TextSize size, std::string_view text,
                 const Font& font) {
  Rect area{x, y, size.width, size.height};
  // Only texts on the capture target need the ink width; elsewhere StartCapture ignores the area
  // anyway.
  if (Capture().target != &surface) return area;
  if (SizedFace* face = Fonts().Get(font)) area.width = InkWidth(*face, text, size.width);
  return area;
}

void Note(int x, int y, TextSize size, std::string_view text, const Font& font, Rgb colour) {
  TextNotes& notes = Notes();
  // Texts drawn outside paints are noted too; keep such a list from growing without end.
  if (notes.texts.size() >= 65536) notes.texts.clear();
  // The stored text is converted to UTF-8, and the font is stored by name.
  notes.texts.push_back({x, y, size.width, size.height, Cp1252ToUtf8(text), FontName(font.face), font.points,
                         font.bold, colour});
}

}  // namespace

const char* FontName(FontFace face) {
  switch (face) {
    case FontFace::kCourierNew: return "Courier New";
    case FontFace::kArial: return "Arial";
    case FontFace::kDefault: break;
  }
  // kDefault and any value outside the enum give "Default".
  return "Default";
}

std::string FontFile(FontFace face, bool bold) {
  std::string file = FindFontFile(face, bold);
  // Opening the file proves it exists, so an empty result means no usable file, even when
  // FindFontFile's fallback path was returned.
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return {};
  std::fclose(f);
  return file;
}

// True when the default font's face loads.
bool FontsAvailable() { return Fonts().Get(Font::Default()) != nullptr; }

TextSize MeasureText(const Font& font, std::string_view text) {
  SizedFace* face = Fonts().Get(font);
  // Without a usable face the size is 0 x 0.
  if (!face) return {};
  int pen = 0;
  // Bytes are CP-1252 characters. Width is the sum of advances with tabs expanded from the pen so
  // far, and height is ascent plus descent.
  for (unsigned char c : text) pen += Advance(*face, Cp1252ToCodePoint(c), pen);
  return {pen, face->Height()};
}

TextSize DrawText(Surface& surface, int x, int y, std::string_view text, const Font& font, Rgb colour,
                  TextBackground mode, Rgb background) {
  const TextSize size = MeasureText(font, text);
  // Texts are noted even when no font loads; their size is then 0 x 0.
  if (Notes().on) Note(x, y, size, text, font, colour);
  SizedFace* face = Fonts().Get(font);
  if (!face) return size;
  if (mode == TextBackground::kOpaque) surface.FillRect(x, y, size.width, size.height, background);
  // What the glyphs are drawn over (an opaque text's own background), for the zoomed window.
  CapturedText* captured =
      StartCapture(surface, CaptureArea(surface, x, y, size, text, font), text, font, colour);
  const int baseline = y + face->Ascent();
  int pen = 0;
  for (unsigned char c : text) {
    const char32_t cp = Cp1252ToCodePoint(c);
    const Glyph& g = face->Get(cp);
    const int gx = x + pen + g.left, gy = baseline - g.top;
    for (int row = 0; row < g.rows; ++row) {
      const int py = gy + row;
      if (py < 0 || py >= surface.Height()) continue;
      Rgb* line = surface.Row(py);
      const uint8_t* cov = g.coverage.data() + static_cast<size_t>(row) * g.width;
      for (int col = 0; col < g.width; ++col) {
        const int px = gx + col;
        const int a = cov[col];
        // Pixels of zero coverage, and pixels off the surface, are skipped one by one. Full
        // coverage writes the colour unblended.
        if (a == 0 || px < 0 || px >= surface.Width()) continue;
        const Rgb under = line[px];
        line[px] = a == 255
                       ? colour
                       : MakeRgb(Mix(RedOf(under), RedOf(colour), a), Mix(GreenOf(under), GreenOf(colour), a),
                                 Mix(BlueOf(under), BlueOf(colour), a));
      }
    }
    pen += Advance(*face, cp, pen);
  }
  // `after` is what the cell shows once the glyphs are in; together with `before`, it lets a later
  // draw recognise this text.
  if (captured) captured->after = PixelsOf(surface, captured->cell);
  return size;
}

TextSize DrawTextCentred(Surface& surface, const Rect& box, std::string_view text, const Font& font,
                         Rgb colour, TextBackground mode, Rgb background) {
  const TextSize size = MeasureText(font, text);
  // Integer halves of the space left over; a text wider than the box gets a negative offset and
  // overhangs both sides. For example, box width 100 and text width 31 give x = box.x + 34.
  const int x = box.x + (box.width - size.width) / 2;
  const int y = box.y + (box.height - size.height) / 2;
  return DrawText(surface, x, y, text, font, colour, mode, background);
}

void SetTextNoting(bool on) { Notes().on = on; }
bool TextNoting() { return Notes().on; }

void NoteText(int x, int y, std::string_view text, const Font& font, Rgb colour) {
  // Notes a text without drawing it, sized as DrawText would size it.
  if (Notes().on) Note(x, y, MeasureText(font, text), text, font, colour);
}

void SetTextCapture(const Surface* target) {
  Capture().target = target;
  // The kept list is cleared even when the target is the same surface.
  Capture().texts.clear();
}

// For a text whose pixels already stand on the surface: the current cell becomes `after`, and
// `before` is taken to be the plain background colour.
void NoteCopiedText(const Surface& surface, int x, int y, std::string_view text, const Font& font, Rgb colour,
                    Rgb background) {
  if (Capture().target != &surface) return;
  const TextSize size = MeasureText(font, text);
  CapturedText* captured =
      StartCapture(surface, CaptureArea(surface, x, y, size, text, font), text, font, colour);
  if (!captured) return;
  captured->after = PixelsOf(surface, captured->cell);
  std::fill(captured->before.begin(), captured->before.end(), background);
}

std::vector<CapturedText>& CapturedTexts() { return Capture().texts; }

// `r` must lie inside the surface; the pixels come row by row, r.width * r.height of them.
std::vector<Rgb> PixelsOf(const Surface& surface, const Rect& r) {
  std::vector<Rgb> pixels;
  pixels.reserve(static_cast<size_t>(r.width) * r.height);
  for (int y = r.y; y < r.y + r.height; ++y)
    pixels.insert(pixels.end(), surface.Row(y) + r.x, surface.Row(y) + r.x + r.width);
  return pixels;
}
void ClearDrawnTexts() { Notes().texts.clear(); }
const std::vector<DrawnText>& DrawnTexts() { return Notes().texts; }

}  // namespace b3

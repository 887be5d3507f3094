/*
 * Turns Windows font specs into SDL_ttf fonts on host TrueType files, found through fontconfig or
 * a fixed Liberation path. Each font is cached for the rest of the run. All measuring and drawing
 * converts the Windows-1252 text to UTF-8 first. On top of Font sit the caption helpers for the
 * '&' access-key mark, greedy word wrapping, and DrawText, which wraps, aligns and clips text into
 * a rectangle.
 */
#include "setup/ui/font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>

#include "setup/base/ansi_text.h"

namespace setup::ui {

namespace {

std::string HostFamily(const std::string& family) {
  if (family == "Courier New" || family == "Courier") return "Liberation Mono";
  if (family == "Times New Roman") return "Liberation Serif";
  // Arial, MS Sans Serif, Tahoma and anything else: the sans-serif face.
  return "Liberation Sans";
}

// The static initialiser runs once, so a failed TTF_Init is never retried and every later font
// stays without a handle.
bool EnsureTtf() {
  static const bool ok = TTF_WasInit() || TTF_Init() == 0;
  return ok;
}

TTF_Font* Handle(void* p) { return static_cast<TTF_Font*>(p); }

}  // namespace

// FcFontMatch returns its closest match, which need not be the family asked for. The hard-coded
// path is used only when fontconfig yields nothing, or a file that no longer exists.
std::string FindFontFile(const FontSpec& spec) {
  std::string file;
  if (FcInit()) {
    // Our patterns are freed at once; the library's own configuration at exit.
    static const bool finiAtExit = std::atexit([] { FcFini(); }) == 0;
    (void)finiAtExit;
    const std::string family = HostFamily(spec.family);
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, spec.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, spec.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
  }
  if (file.empty() || !std::filesystem::exists(file)) {
    // fontconfig is missing or empty: the Debian place of the Liberation fonts.
    const char* style =
        spec.bold ? (spec.italic ? "BoldItalic" : "Bold") : (spec.italic ? "Italic" : "Regular");
    std::string name = HostFamily(spec.family);
    // Every HostFamily result contains a space, so "Liberation Sans" becomes "LiberationSans" to
    // match the file names.
    name.erase(name.find(' '), 1);
    const std::string guess = "/usr/share/fonts/truetype/liberation/" + name + "-" + style + ".ttf";
    file = std::filesystem::exists(guess) ? guess : "";
  }
  return file;
}

// The cache never drops entries, and each slot keeps its Font alive until exit. Specs that differ
// in any of the four fields get separate fonts.
std::shared_ptr<Font> Font::Get(const FontSpec& spec) {
  static std::map<std::tuple<std::string, int, bool, bool>, std::shared_ptr<Font>> cache;
  auto& slot = cache[{spec.family, spec.points, spec.bold, spec.italic}];
  if (!slot) slot.reset(new Font(spec));
  return slot;
}

Font::Font(const FontSpec& spec) : spec_(spec) {
  file_ = FindFontFile(spec);
  if (file_.empty() || !EnsureTtf()) return;
  // Points at 96 dpi: the em height in pixels is points * 96 / 72.
  const int pixels = std::max(1, static_cast<int>(std::lround(spec.points * 96.0 / 72.0)));
  ttf_ = TTF_OpenFont(file_.c_str(), pixels);
}

Font::~Font() {
  // Closes the handle only while SDL_ttf is still initialised, so a cached font destroyed after
  // the library shut down is simply left alone.
  if (ttf_ && TTF_WasInit()) TTF_CloseFont(Handle(ttf_));
}

// Without a font file the height is estimated: 8 points gives 32 / 3 + 2 = 12.
int Font::Height() const { return ttf_ ? TTF_FontHeight(Handle(ttf_)) : spec_.points * 4 / 3 + 2; }

int Font::TextWidth(std::string_view text) const {
  if (!ttf_ || text.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(Handle(ttf_), AnsiToUtf8(text).c_str(), &w, &h) != 0) return 0;
  return w;
}

// Renders the glyphs in white and uses only each pixel's alpha byte as coverage for blending the
// requested colour into the canvas.
void Font::Draw(Canvas& canvas, int x, int y, std::string_view text, Rgb color) const {
  if (!ttf_ || text.empty()) return;
  SDL_Surface* s =
      TTF_RenderUTF8_Blended(Handle(ttf_), AnsiToUtf8(text).c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return;
  SDL_LockSurface(argb);
  for (int row = 0; row < argb->h; ++row) {
    const auto* p =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + row * argb->pitch);
    for (int col = 0; col < argb->w; ++col)
      canvas.BlendPixel(x + col, y + row, color, static_cast<uint8_t>(p[col] >> 24));
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
}

// shown counts characters of the stripped caption, and "&&" advances i twice but shown once. In
// "Fish && &Chips" the 'C' is at 7 in "Fish & Chips", and 'c' is returned. A trailing '&' is
// ignored.
char AccessLetter(std::string_view caption, size_t* at) {
  size_t shown = 0;
  for (size_t i = 0; i < caption.size(); ++i, ++shown) {
    if (caption[i] != '&' || i + 1 >= caption.size()) continue;
    if (caption[++i] == '&') continue;
    if (at) *at = shown;
    const char c = caption[i];
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return 0;
}

std::string StripAccelerators(std::string_view caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      // The character after '&' is copied literally, which turns "&&" into "&". A lone '&' at the
      // end is dropped.
      if (i + 1 < caption.size()) out += caption[++i];
      continue;
    }
    out += caption[i];
  }
  return out;
}

// Splits at '\n' and trims one trailing '\r' from each paragraph. It then adds words while the
// joined line fits, pushing the line when the next word would overflow. The first word of a line
// is always kept, even when wider than width.
std::vector<std::string> WrapText(const Font& font, std::string_view text, int width) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    std::string_view para =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    // Greedy filling, breaking at spaces.
    std::string line;
    size_t i = 0;
    bool any = false;
    while (i < para.size()) {
      size_t sp = para.find(' ', i);
      std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && font.TextWidth(candidate) > width) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = std::move(candidate);
      }
      any = true;
      if (sp == std::string_view::npos) break;
      i = sp + 1;
    }
    // Makes each paragraph give at least one line, so an empty paragraph becomes an empty line.
    if (any || para.empty()) lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

int DrawText(Canvas& canvas, const Font& font, std::string_view text, const Rect& rect, Rgb color,
             unsigned flags) {
  const std::string shown = (flags & kTextNoPrefix) ? std::string(text) : StripAccelerators(text);
  std::vector<std::string> lines;
  if (flags & kTextSingleLine) {
    std::string one;
    for (char c : shown)
      if (c != '\r' && c != '\n') one += c;
    lines.push_back(one);
  } else if (flags & kTextWordBreak) {
    lines = WrapText(font, shown, rect.width);
  } else {
    // A width of 1 << 30 keeps the text's own line breaks but never wraps.
    lines = WrapText(font, shown, 1 << 30);
  }
  const int lineHeight = font.Height();
  const int total = lineHeight * static_cast<int>(lines.size());
  int y = rect.top;
  // Text taller than rect gives a y above rect.top for bottom or centred alignment, and the clip
  // set below hides the overflow.
  if (flags & kTextBottom)
    y = rect.Bottom() - total;
  else if (flags & kTextVCenter)
    y = rect.top + (rect.height - total) / 2;
  const Rect oldClip = canvas.Clip();
  // The clip is narrowed to rect for the drawing and restored afterwards. The returned height
  // counts all lines, including clipped ones.
  canvas.SetClip(oldClip.Intersect(rect));
  for (const auto& line : lines) {
    const int w = font.TextWidth(line);
    int x = rect.left;
    if (flags & kTextRight)
      x = rect.Right() - w;
    else if (flags & kTextCenter)
      x = rect.left + (rect.width - w) / 2;
    font.Draw(canvas, x, y, line, color);
    y += lineHeight;
  }
  canvas.SetClip(oldClip);
  return total;
}

}  // namespace setup::ui

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "setup/ui/canvas.h"

namespace setup::ui {

// A font as the setup program's windows name it: a Windows family ("Arial", "MS Sans
// Serif"), a size in points at 96 dpi, bold and italic.
struct FontSpec {
  std::string family = "MS Sans Serif";
  int points = 8;
  bool bold = false;
  bool italic = false;
  bool operator==(const FontSpec&) const = default;
};

// A TrueType font found through fontconfig (Arial and MS Sans Serif -> Liberation
// Sans, Courier New -> Liberation Mono, Times New Roman -> Liberation Serif). When no
// font file can be found the font still works: it measures and draws nothing.
class Font {
 public:
  // Fonts are kept for the whole run, one per spec.
  static std::shared_ptr<Font> Get(const FontSpec& spec);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontSpec& Spec() const { return spec_; }
  // The host file behind the font (empty when none was found).
  const std::string& File() const { return file_; }
  int Height() const;
  int TextWidth(std::string_view text) const;  // Windows-1252 text, one line
  // Draws one line with its top-left at (x, y), transparently.
  void Draw(Canvas& canvas, int x, int y, std::string_view text, Rgb color) const;

 private:
  explicit Font(const FontSpec& spec);
  FontSpec spec_;
  std::string file_;
  void* ttf_ = nullptr;  // TTF_Font*
};

// Finds the host font file for a Windows family, or "" when there is none.
std::string FindFontFile(const FontSpec& spec);

// Text drawing flags, after the classic DrawText ones.
enum TextFlags : unsigned {
  kTextLeft = 0,
  kTextCenter = 1,
  kTextRight = 2,
  kTextTop = 0,
  kTextVCenter = 4,
  kTextBottom = 8,
  kTextWordBreak = 16,
  kTextNoPrefix = 32,  // "&" is shown as it is
  kTextSingleLine = 64,
};

// Removes the accelerator marks of a caption: "&Next >" -> "Next >", "&&" -> "&".
std::string StripAccelerators(std::string_view caption);
// The access letter of a caption, lower case ("&Next >" -> 'n'), or 0 when it has none;
// `at` gets its place in the stripped caption.
char AccessLetter(std::string_view caption, size_t* at = nullptr);

// The lines `text` breaks into at `width` (line breaks of the text are kept; a word
// wider than the width stands alone on its line).
std::vector<std::string> WrapText(const Font& font, std::string_view text, int width);

// Draws `text` into `rect` (clipped to it) and returns the height of the text.
int DrawText(Canvas& canvas, const Font& font, std::string_view text, const Rect& rect, Rgb color,
             unsigned flags);

}  // namespace setup::ui

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "setup/ui/controls.h"

namespace setup {

// Measures a text in pixels.
using TextWidthFn = std::function<int(std::string_view text)>;

// Shortens a path to fit `maxWidth`, dropping directories from the front:
// "C:\Program Files\Acme\Bin\file.dll" becomes "C:\...\Acme\Bin\file.dll",
// "C:\...\Bin\file.dll", "C:\...\file.dll", "...\file.dll" and finally "file.dll", the
// first of these that fits (a path that fits stays as it is; the file name alone is the
// last resort, fitting or not).
std::string MinimizePathName(std::string_view path, const TextWidthFn& textWidth, int maxWidth);

// A label that shows a path (its caption) shortened to fit its width; never auto-sized,
// never showing accelerator characters. Disabled, the text is drawn embossed.
class TNewPathLabel : public ui::CustomControl {
 public:
  TNewPathLabel(std::string name, ui::Rect bounds);

  ui::Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(ui::Alignment a) {
    alignment_ = a;
    Invalidate();
  }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool w) {
    wordWrap_ = w;
    Invalidate();
  }

  // The text as shown: the caption shortened for the label's font and width.
  std::string ShownText() const;

  void Paint(ui::Canvas& canvas) override;
  std::string Text() const override { return ShownText(); }
  std::string Describe() const override;

 private:
  ui::Alignment alignment_ = ui::Alignment::kLeft;
  bool wordWrap_ = false;
};

}  // namespace setup

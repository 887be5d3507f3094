/*
 * Shortens a path to fit a pixel width, and provides a label that shows its caption shortened that
 * way. MinimizePathName splits the path into drive, directory part and file name. It then keeps
 * replacing the front directory with "...\" and finally drops the drive, until the text fits or
 * only the name is left. TNewPathLabel measures with its own font against its full width;
 * ShownText feeds both Paint and Describe, and the caption itself is never changed.
 */
#include "setup/controls/path_label.h"

#include "setup/ui/font.h"

namespace setup {

std::string MinimizePathName(std::string_view path, const TextWidthFn& textWidth, int maxWidth) {
  // 1. Drive, directory part (with its trailing backslash) and file name.
  std::string drive;
  // A drive is recognised only by a colon in the second position, so a UNC path keeps its leading
  // backslashes in the directory part.
  if (path.size() >= 2 && path[1] == ':') {
    drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  const size_t slash = path.rfind('\\');
  // The directory part keeps its trailing backslash, so drive + dir + name joins without adding a
  // separator.
  std::string dir = slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
  const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));

  // 2. Drop directories from the front until the text fits.
  std::string result = drive + dir + name;
  // The loop ends once only the name is left, so the name is returned even when it is still too
  // wide.
  while ((!drive.empty() || !dir.empty()) && textWidth(result) > maxWidth) {
    // A rooted directory already cut down to "\...\" loses the drive and the root together:
    // "C:\...\file.dll" becomes "...\file.dll".
    if (dir == "\\...\\") {
      drive.clear();
      dir = "...\\";
    } else if (!dir.empty()) {
      // A bare root is dropped on its own, so "C:\file.dll" becomes "C:file.dll".
      if (dir == "\\") {
        dir.clear();
      } else {
        // Example: "\Program Files\Acme\Bin\" loses its leading backslash, its first directory is
        // replaced by "...\", and the backslash is put back, giving "\...\Acme\Bin\". The next
        // pass strips "...\" again and gives "\...\Bin\".
        const bool leadingBackslash = dir.front() == '\\';
        if (leadingBackslash) dir.erase(0, 1);
        if (dir.starts_with("...\\")) dir.erase(0, 4);
        const size_t first = dir.find('\\');
        // A directory part that is only "...\" becomes empty after the strip, so no backslash is
        // found and it is cleared.
        dir = first == std::string::npos ? std::string() : "...\\" + dir.substr(first + 1);
        if (leadingBackslash) dir.insert(0, "\\");
      }
    } else {
      drive.clear();
    }
    result = drive + dir + name;
  }
  // 3. The last text formed.
  return result;
}

TNewPathLabel::TNewPathLabel(std::string name, ui::Rect bounds)
    : ui::CustomControl(std::move(name), bounds) {}

std::string TNewPathLabel::ShownText() const {
  const auto font = ui::Font::Get(GetFont());
  return MinimizePathName(
      Caption(), [&font](std::string_view text) { return font->TextWidth(text); }, Width());
}

void TNewPathLabel::Paint(ui::Canvas& canvas) {
  const auto font = ui::Font::Get(GetFont());
  const std::string text = ShownText();
  // kTextNoPrefix keeps an "&" in a path from turning into an accelerator underline.
  unsigned flags = ui::kTextNoPrefix;
  if (alignment_ == ui::Alignment::kCenter) flags |= ui::kTextCenter;
  if (alignment_ == ui::Alignment::kRight) flags |= ui::kTextRight;
  if (wordWrap_) flags |= ui::kTextWordBreak;
  const ui::Rect all = canvas.Bounds();
  if (EffectivelyEnabled()) {
    ui::DrawText(canvas, *font, text, all, ui::kBlack, flags);
  } else {
    // Embossed: the highlight one pixel down and right, the shadow over it.
    ui::DrawText(canvas, *font, text, all.Offset(1, 1), ui::kButtonHighlight, flags);
    ui::DrawText(canvas, *font, text, all, ui::kButtonShadow, flags);
  }
}

std::string TNewPathLabel::Describe() const {
  // Adds the shortened text, escaped, to the common description, so the output shows what is drawn
  // rather than the caption.
  return DescribeCommon() + " shown=\"" + ui::EscapeText(ShownText()) + "\"";
}

}  // namespace setup

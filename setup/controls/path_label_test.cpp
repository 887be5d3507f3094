/*
 * Tests MinimizePathName with a measure of six pixels per character, so each width limit reads as
 * a character count. The label test uses the real font and skips when the machine has none.
 */
#include "setup/controls/path_label.h"

#include <gtest/gtest.h>

#include "setup/ui/font.h"

namespace setup {
namespace {

// Six pixels per character, so the widths are easy to follow.
int Narrow(std::string_view text) { return static_cast<int>(text.size()) * 6; }

TEST(MinimizePathName, DropsDirectoriesFromTheFront) {
  const std::string path = "C:\\Program Files\\Acme\\Bin\\file.dll";  // 34 characters
  const struct {
    int width;
    const char* shown;
  } cases[] = {
      {34 * 6, "C:\\Program Files\\Acme\\Bin\\file.dll"},  // fits: unchanged
      {34 * 6 - 1, "C:\\...\\Acme\\Bin\\file.dll"},
      {24 * 6 - 1, "C:\\...\\Bin\\file.dll"},
      {19 * 6 - 1, "C:\\...\\file.dll"},
      {15 * 6 - 1, "...\\file.dll"},
      {12 * 6 - 1, "file.dll"},
      {1, "file.dll"},  // not even the name fits: the name it is
  };
  for (const auto& c : cases) EXPECT_EQ(MinimizePathName(path, Narrow, c.width), c.shown) << c.width;
}

TEST(MinimizePathName, OtherShapesOfPaths) {
  // 11 characters against 10: dropping the root gives "C:file.dll", exactly 10. At 9 the drive
  // goes too.
  EXPECT_EQ(MinimizePathName("C:\\file.dll", Narrow, 6 * 10), "C:file.dll");
  EXPECT_EQ(MinimizePathName("C:\\file.dll", Narrow, 6 * 9), "file.dll");
  // Trace: the first pass turns the leading "\\" into "\...\SERVER\SHARE\Setup\", 31 characters.
  // The next pass gives "\...\SHARE\Setup\", 24 characters. The one after gives this 18-character
  // result, within the 20 allowed.
  EXPECT_EQ(MinimizePathName("\\\\SERVER\\SHARE\\Setup\\SETUP.1", Narrow, 6 * 20), "\\...\\Setup\\SETUP.1");
  EXPECT_EQ(MinimizePathName("Data\\Worlds\\w0.b3", Narrow, 6 * 13), "...\\w0.b3");
  // A bare name has neither drive nor directory, so the loop never runs and the name comes back
  // even at width 1.
  EXPECT_EQ(MinimizePathName("w0.b3", Narrow, 1), "w0.b3");
  EXPECT_EQ(MinimizePathName("", Narrow, 0), "");
}

TEST(TNewPathLabel, ShowsTheShortenedPathInItsFont) {
  const std::string path = "C:\\Program Files\\Acme\\Bin\\file.dll";
  const auto font = ui::Font::Get(ui::FontSpec{});
  if (font->TextWidth("x") == 0) GTEST_SKIP() << "no font on this machine";
  // The label is exactly as wide as the expected text, so that is the first form that fits.
  TNewPathLabel label("FilenameLabel", {0, 0, font->TextWidth("C:\\...\\Bin\\file.dll"), 16});
  label.SetCaption(path);
  EXPECT_EQ(label.ShownText(), "C:\\...\\Bin\\file.dll");
  EXPECT_EQ(label.Caption(), path);
  ui::Canvas canvas(label.Width(), label.Height(), ui::kButtonFace);
  label.Paint(canvas);
  // At least one pixel differs from the background, so some text was drawn.
  EXPECT_NE(std::count(canvas.Pixels().begin(), canvas.Pixels().end(), ui::kButtonFace),
            static_cast<long>(canvas.Pixels().size()));
}

}  // namespace
}  // namespace setup

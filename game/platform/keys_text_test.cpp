/*
 * Tests the key-name parser and printer, the Windows-1252 to UTF-8 conversion, and text drawing.
 * The drawing tests check that DrawText paints only inside the cell it returns and records each
 * drawn string's font and size. They also check where DrawTextCentred places a text taller than
 * its box.
 */
#include <gtest/gtest.h>

#include "game/platform/encoding.h"
#include "game/platform/keys.h"
#include "game/platform/text.h"

namespace b3 {
namespace {

TEST(Keys, NamesRoundTrip) {
  const struct {
    const char* name;
    int key;
    bool ctrl;
  } cases[] = {
      {"a", 'A', false},
      {"Z", 'Z', false},
      {"7", '7', false},
      {"F1", key::kF1, false},
      {"f12", key::kF1 + 11, false},
      {"Enter", key::kEnter, false},
      {"esc", key::kEscape, false},
      {"ctrl+S", 'S', true},
      {"PageDown", key::kPageDown, false},
      {"Num4", key::kNumpad0 + 4, false},
      {"Left", 37, false},
      {"Up", 38, false},
      {"Right", 39, false},
      {"Down", 40, false},
  };
  for (const auto& c : cases) {
    const auto k = KeyFromName(c.name);
    ASSERT_TRUE(k) << c.name;
    EXPECT_EQ(k->key, c.key) << c.name;
    EXPECT_EQ(k->ctrl, c.ctrl) << c.name;
    // Printing a parsed key and parsing the result again must give the same key, whatever case the
    // script used.
    EXPECT_EQ(KeyFromName(KeyName(*k))->key, c.key);
  }
  // "ctrl+" has nothing after the prefix, and "ab" is two characters that are neither an F key nor
  // a Num key.
  for (const char* bad : {"", "F13", "F0", "ctrl+", "Enterr", "ab"}) EXPECT_FALSE(KeyFromName(bad)) << bad;
}

TEST(Encoding, Windows1252ToUtf8AndBack) {
  const std::string cp = "Caf\xE9 \x80 \x93ok\x94";
  const std::string utf8 = Cp1252ToUtf8(cp);
  // Each byte above 0x7F becomes a two- or three-byte UTF-8 sequence, and converting back restores
  // the original bytes.
  EXPECT_EQ(utf8, "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cok\xE2\x80\x9D");
  EXPECT_EQ(Utf8ToCp1252(utf8), cp);
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");  // not in the code page
  // A lone lead byte whose continuation is missing also becomes a single '?'.
  EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");          // cut short
}

TEST(Text, DrawsInTheColourAndNotesWhatItDrew) {
  ASSERT_TRUE(FontsAvailable()) << "fonts-liberation is needed";
  Surface s(200, 60, MakeRgb(9, 9, 9));
  ClearDrawnTexts();
  const TextSize size = DrawText(s, 10, 5, "III", Font::CourierNew(20), MakeRgb(0, 255, 0));
  EXPECT_GT(size.width, 20);
  EXPECT_GT(size.height, 20);
  // Counts the pixels in the text colour, and the pixels outside the returned cell that differ
  // from the starting fill.
  int green = 0, outside = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      const bool inCell = x >= 10 && x < 10 + size.width && y >= 5 && y < 5 + size.height;
      if (s.Pixel(x, y) == MakeRgb(0, 255, 0)) ++green;
      if (!inCell && s.Pixel(x, y) != MakeRgb(9, 9, 9)) ++outside;
    }
  EXPECT_GT(green, 20);
  EXPECT_EQ(outside, 0);          // nothing beyond the text's cell
  EXPECT_EQ(s.Pixel(10, 5), 0u);  // the opaque background is black
  ASSERT_EQ(DrawnTexts().size(), 1u);
  EXPECT_EQ(DrawnTexts()[0].font, "Courier New");
  EXPECT_EQ(DrawnTexts()[0].points, 20);
  // Courier New is monospaced: "WWW" and "iii" are equally wide.
  EXPECT_EQ(MeasureText(Font::CourierNew(12), "WWW").width, MeasureText(Font::CourierNew(12), "iii").width);
  EXPECT_GT(MeasureText(Font::Arial(12), "WWW").width, MeasureText(Font::Arial(12), "iii").width);
}

TEST(Text, CentredTextIsNotClippedToItsBox) {
  Surface s(100, 40);
  // The box is only 4 pixels tall, less than the text's height.
  const TextSize size = DrawTextCentred(s, {0, 10, 100, 4}, "Wide text here", Font::Default(), 0xFFFFFF);
  EXPECT_GT(size.height, 4);
  const auto& t = DrawnTexts().back();
  EXPECT_EQ(t.x, (100 - size.width) / 2);
  // The offset goes negative: for a text 16 pixels high, y is 10 + (4 - 16) / 2 = 4, above the
  // box's top.
  EXPECT_EQ(t.y, 10 + (4 - size.height) / 2);
}

}  // namespace
}  // namespace b3

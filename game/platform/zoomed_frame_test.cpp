#include "game/platform/zoomed_frame.h"

#include <gtest/gtest.h>

#include "game/platform/text.h"

namespace b3 {
namespace {

// A client area with a different colour in every pixel.
Surface Picture(int width, int height) {
  Surface s(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      s.SetPixel(x, y, MakeRgb(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), 99));
  return s;
}

// True when every pixel of `zoomed` outside `skip` (client pixels) is the client pixel it
// stands for.
bool ScaledExactly(const Surface& client, const Surface& zoomed, int zoom, Rect skip = {}) {
  if (zoomed.Width() != client.Width() * zoom || zoomed.Height() != client.Height() * zoom) return false;
  for (int y = 0; y < zoomed.Height(); ++y)
    for (int x = 0; x < zoomed.Width(); ++x)
      if (!skip.Contains(x / zoom, y / zoom) && zoomed.Pixel(x, y) != client.Pixel(x / zoom, y / zoom))
        return false;
  return true;
}

TEST(ZoomedFrame, PicturesAreScaledWithoutSmoothing) {
  const Surface client = Picture(40, 30);
  for (int zoom : {1, 2, 3, 4}) {
    Surface zoomed;
    ZoomFrame(client, zoom, zoomed);
    EXPECT_TRUE(ScaledExactly(client, zoomed, zoom)) << zoom;
  }
}

TEST(ZoomedFrame, TextsThatStillStandAreDrawnAgainAtTheZoomedSize) {
  if (!FontsAvailable()) GTEST_SKIP() << "no fonts";
  Surface client = Picture(200, 60);
  SetTextCapture(&client);
  const TextSize size = DrawText(client, 10, 10, "Time Left", Font::CourierNew(12), MakeRgb(0, 255, 0));
  const Rect cell{10, 10, size.width, size.height};
  Surface zoomed;
  ZoomFrame(client, 3, zoomed);
  EXPECT_TRUE(ScaledExactly(client, zoomed, 3, cell));
  EXPECT_FALSE(ScaledExactly(client, zoomed, 3));  // the text is sharp, not blocks

  // A text painted over is no longer redrawn: the picture shows what the client shows.
  client.FillRect(12, 12, 4, 4, MakeRgb(1, 2, 3));
  ZoomFrame(client, 3, zoomed);
  EXPECT_TRUE(ScaledExactly(client, zoomed, 3));
  EXPECT_TRUE(CapturedTexts().empty());
  SetTextCapture(nullptr);
}

TEST(ZoomedFrame, ATextComposedOffScreenIsSharpAsOneDrawnInTheWindow) {
  if (!FontsAvailable()) GTEST_SKIP() << "no fonts";
  const Font font = Font::CourierNew(12);
  const Rgb cyan = MakeRgb(0, 255, 255);
  Surface direct = Picture(200, 60), copied = Picture(200, 60), scratch(120, 30);
  Surface zoomedDirect, zoomedCopied;

  SetTextCapture(&direct);
  const TextSize size = DrawText(direct, 10, 10, "Line Out", font, cyan);
  ZoomFrame(direct, 2, zoomedDirect);

  SetTextCapture(&copied);
  scratch.Fill(0);
  DrawText(scratch, 0, 0, "Line Out", font, cyan);
  copied.Blit(10, 10, size.width, size.height, scratch, 0, 0);
  NoteCopiedText(copied, 10, 10, "Line Out", font, cyan);
  ZoomFrame(copied, 2, zoomedCopied);
  SetTextCapture(nullptr);

  ASSERT_EQ(PixelsOf(copied, {0, 0, 200, 60}), PixelsOf(direct, {0, 0, 200, 60}));
  EXPECT_EQ(PixelsOf(zoomedCopied, {0, 0, 400, 120}), PixelsOf(zoomedDirect, {0, 0, 400, 120}));
  EXPECT_FALSE(ScaledExactly(copied, zoomedCopied, 2));  // drawn again, not blocks
}

TEST(ZoomedFrame, ATextDrawnAgainOverItselfLeavesNoGhost) {
  if (!FontsAvailable()) GTEST_SKIP() << "no fonts";
  const Font font = Font::Arial(10);
  const Rgb cyan = MakeRgb(0, 255, 255);
  Surface once = Picture(200, 60), twice = Picture(200, 60);
  Surface zoomedOnce, zoomedTwice;

  SetTextCapture(&once);
  DrawText(once, 4, 20, "Player: Ann", font, cyan, TextBackground::kTransparent);
  ZoomFrame(once, 2, zoomedOnce);

  // A status line painted each tick draws its text again without clearing it.
  SetTextCapture(&twice);
  DrawText(twice, 4, 20, "Player: Ann", font, cyan, TextBackground::kTransparent);
  ZoomFrame(twice, 2, zoomedTwice);
  DrawText(twice, 4, 20, "Player: Ann", font, cyan, TextBackground::kTransparent);
  ZoomFrame(twice, 2, zoomedTwice);
  SetTextCapture(nullptr);

  // The text is drawn sharp over what stood there before its first draw, not over a blocky
  // copy of itself.
  EXPECT_EQ(PixelsOf(zoomedTwice, {0, 0, 400, 120}), PixelsOf(zoomedOnce, {0, 0, 400, 120}));
}

TEST(ZoomedFrame, ATextCutOffByTheWindowsEdgesIsSharpToo) {
  if (!FontsAvailable()) GTEST_SKIP() << "no fonts";
  const Font font = Font::CourierNew(10);
  const Rgb green = MakeRgb(0, 255, 0);
  const std::string_view header = "T   Species   Length Weight Points Hole";
  // A page scrolled to the right: the line begins left of the window and ends past it. The
  // same line on a window wide enough for it, zoomed, shows the same pixels where they meet.
  Surface narrow(120, 40), wide(600, 40);
  Surface zoomedNarrow, zoomedWide;
  SetTextCapture(&narrow);
  DrawText(narrow, -60, 0, header, font, green, TextBackground::kTransparent);
  DrawText(narrow, 70, 20, header, font, green, TextBackground::kTransparent);
  ZoomFrame(narrow, 2, zoomedNarrow);
  SetTextCapture(&wide);
  DrawText(wide, 100, 0, header, font, green, TextBackground::kTransparent);
  DrawText(wide, 230, 20, header, font, green, TextBackground::kTransparent);
  ZoomFrame(wide, 2, zoomedWide);
  SetTextCapture(nullptr);

  Surface part(240, 80);
  part.Blit(0, 0, 240, 80, zoomedWide, 320, 0);
  EXPECT_EQ(PixelsOf(zoomedNarrow, {0, 0, 240, 80}), PixelsOf(part, {0, 0, 240, 80}));
  EXPECT_FALSE(ScaledExactly(narrow, zoomedNarrow, 2));  // drawn again, not blocks
}

TEST(ZoomedFrame, AZoomedTextFitsItsCell) {
  if (!FontsAvailable()) GTEST_SKIP() << "no fonts";
  const std::string_view texts[] = {"Set Eff", "0.0", "Player: Ann", "Line Out", "W"};
  for (const Font font : {Font::CourierNew(9), Font::CourierNew(10), Font::Arial(10), Font::Default()})
    for (const std::string_view text : texts)
      for (int zoom : {2, 3, 4}) {
        const int width = MeasureText(font, text).width * zoom;
        const Font zoomed = ZoomedFont(font, text, zoom, width);
        EXPECT_LE(MeasureText(zoomed, text).width, width) << text << " " << font.points << " x" << zoom;
        // Only as much smaller as it must be.
        Font larger = zoomed;
        ++larger.points;
        if (zoomed.points < font.points * zoom) {
          EXPECT_GT(MeasureText(larger, text).width, width) << text;
        }
      }
}

}  // namespace
}  // namespace b3

/*
 * Checks how TNewGauge keeps its progress inside the min and max bounds, and how it turns progress
 * into the percent text and the filled width. It also checks that bounds out of order raise
 * SetupError and leave the old bounds in place. The paint tests look at the sunken edge, the empty
 * white interior, and the text changing colour where the bar covers it.
 */
#include "setup/controls/gauge.h"

#include <gtest/gtest.h>

#include "setup/base/errors.h"
#include "setup/ui/font.h"

namespace setup {
namespace {

TEST(TNewGauge, PercentageAndBar) {
  TNewGauge gauge("ProgressGauge", {0, 0, 204, 20});
  EXPECT_EQ(gauge.PercentText(), "0 %");
  gauge.SetMaxValue(200);
  gauge.SetProgress(25);
  // 25 of the range 0..200 is 12.5 %, and the text shows 12, so the percent is truncated rather
  // than rounded.
  EXPECT_EQ(gauge.PercentText(), "12 %");
  // With a fill area 200 wide, 25/200 of it is 25 pixels.
  EXPECT_EQ(gauge.FilledWidth(200), 25);
  gauge.SetProgress(500);  // kept within the range
  EXPECT_EQ(gauge.Progress(), 200);
  EXPECT_EQ(gauge.PercentText(), "100 %");
  gauge.SetMinValue(100);
  gauge.SetProgress(-7);
  // Raising the minimum to 100 makes a value below it clamp up to 100, not to the old minimum 0.
  EXPECT_EQ(gauge.Progress(), 100);
  // A range over every 32-bit value does not overflow.
  gauge.SetMinValue(INT32_MIN);
  gauge.SetMaxValue(INT32_MAX);
  gauge.SetProgress(0);
  // 0 sits just past the midpoint of INT32_MIN..INT32_MAX, so the truncated percent is 50.
  EXPECT_EQ(gauge.PercentText(), "50 %");
}

TEST(TNewGauge, EqualBoundsShowZeroPercentAndNoBar) {
  TNewGauge gauge("ProgressGauge", {0, 0, 104, 20});
  // Min and max are both 0, a zero span; the test expects 0 % and no filled width rather than a
  // failure.
  gauge.SetMaxValue(0);
  EXPECT_EQ(gauge.PercentText(), "0 %");
  EXPECT_EQ(gauge.FilledWidth(100), 0);
  gauge.SetShowText(false);
  ui::Canvas canvas(104, 20, ui::kButtonFace);
  gauge.Paint(canvas);
  // Inside the two-pixel border the whole interior stays white, because no bar is drawn and the
  // text is off.
  for (int y = 2; y < 18; ++y)
    for (int x = 2; x < 102; ++x) ASSERT_EQ(canvas.Pixel(x, y), ui::kWhite) << x << "," << y;
  EXPECT_EQ(canvas.Pixel(0, 0), ui::kButtonShadow);  // the sunken edge
}

TEST(TNewGauge, BoundsOutOfOrderRaiseTheRangeError) {
  TNewGauge gauge("ProgressGauge");
  // A gauge made without bounds is 100 by 100.
  EXPECT_EQ(gauge.Width(), 100);
  EXPECT_EQ(gauge.Height(), 100);
  try {
    gauge.SetMinValue(101);
    FAIL();
  } catch (const SetupError& e) {
    // The minimum may not pass the current maximum of 100; the message names the allowed range.
    EXPECT_STREQ(e.what(), "Value must be between -2147483647 and 100");
  }
  gauge.SetMinValue(10);
  try {
    gauge.SetMaxValue(9);
    FAIL();
  } catch (const SetupError& e) {
    EXPECT_STREQ(e.what(), "Value must be between 10 and 2147483647");
  }
  // The failed setters changed nothing: the minimum is still 10 and the maximum is still 100.
  EXPECT_EQ(gauge.MinValue(), 10);
  EXPECT_EQ(gauge.MaxValue(), 100);
}

TEST(TNewGauge, TheTextChangesColourWhereTheBarPassesIt) {
  // Without a usable font no text is drawn, so the colour checks below could not pass.
  if (ui::Font::Get(ui::FontSpec{})->TextWidth("0") == 0) GTEST_SKIP() << "no font on this machine";
  TNewGauge gauge("ProgressGauge", {0, 0, 204, 24});
  gauge.SetProgress(50);
  ui::Canvas canvas(204, 24, ui::kButtonFace);
  // Progress 50 in the default 0..100 range fills x 2..101, the left half of the 200-pixel
  // interior.
  gauge.Paint(canvas);
  // The text "50 %" straddles the middle: light pixels on the bar, dark ones beside it.
  bool lightOnBar = false, darkOffBar = false;
  for (int y = 2; y < 22; ++y) {
    for (int x = 2; x < 102; ++x)
      lightOnBar |= ui::BlueOf(canvas.Pixel(x, y)) > 0xC0 && ui::RedOf(canvas.Pixel(x, y)) > 0x80;
    for (int x = 102; x < 202; ++x) darkOffBar |= ui::RedOf(canvas.Pixel(x, y)) < 0x40;
  }
  EXPECT_TRUE(lightOnBar);
  EXPECT_TRUE(darkOffBar);
  // (3,3) lies on the filled bar and (200,3) on the empty part, away from the text in both cases.
  EXPECT_EQ(canvas.Pixel(3, 3), ui::kNavy);
  EXPECT_EQ(canvas.Pixel(200, 3), ui::kWhite);
}

}  // namespace
}  // namespace setup

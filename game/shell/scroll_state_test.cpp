/*
 * Tests ScrollState against worked numbers. A client below 400 x 347 gets the same maxima as the
 * minimum client, and the default content needs no scrolling. A table of actions then walks the
 * vertical position through lines, pages, thumb, top and bottom, checking the clamped position and
 * the returned change after each step. It ends by checking that less content pulls the position
 * back into range and that a resize resets it.
 */
#include "game/shell/scroll_state.h"

#include <gtest/gtest.h>

namespace b3 {
namespace {

TEST(ScrollState, ASmallWindowKeepsTheRangesOfTheSmallestClient) {
  ScrollState small, smallest;
  small.SetContent(100, 60);
  smallest.SetContent(100, 60);
  small.Resize(300, 200);
  smallest.Resize(400, 347);
  EXPECT_EQ(small.Max(ScrollAxis::kHorizontal), smallest.Max(ScrollAxis::kHorizontal));
  EXPECT_EQ(small.Max(ScrollAxis::kVertical), smallest.Max(ScrollAxis::kVertical));
  EXPECT_EQ(small.Max(ScrollAxis::kHorizontal), 100 - 400 / 8 + 2);  // 52
  EXPECT_EQ(small.Max(ScrollAxis::kVertical), 60 - 347 / 14 + 2);    // 38
  EXPECT_EQ(small.ClientWidth(), 400);
  EXPECT_EQ(small.ClientHeight(), 347);
  // The usual content (4 x 2 units) needs no scrolling at all.
  ScrollState plain;
  plain.Resize(300, 200);
  // The 4 x 2 default content against 50 x 24 visible units gives negative raw maxima, so both are
  // 0.
  EXPECT_EQ(plain.Max(ScrollAxis::kHorizontal), 0);
  EXPECT_EQ(plain.Max(ScrollAxis::kVertical), 0);
}

TEST(ScrollState, ActionsMoveByLinesPagesAndThumbWithinTheRange) {
  ScrollState s;
  s.SetContent(4, 100);
  s.Resize(640, 480);  // page: 480 / 14 = 34 units; max 100 - 34 + 2 = 68
  const auto v = ScrollAxis::kVertical;
  ASSERT_EQ(s.Max(v), 68);
  // Each row holds the action, its thumb position, and the expected position and change. Rows run
  // in order, each starting where the last ended. Example: the second PageDown from 35 would reach
  // 69, but it is clamped to 68, a change of 33.
  const struct {
    ScrollAction action;
    int thumb;
    int pos;
    int change;
  } steps[] = {
      {ScrollAction::kLineUp, 0, 0, 0},
      {ScrollAction::kLineDown, 0, 1, 1},
      {ScrollAction::kPageDown, 0, 35, 34},
      {ScrollAction::kPageDown, 0, 68, 33},
      {ScrollAction::kLineDown, 0, 68, 0},
      {ScrollAction::kThumbTrack, 20, 20, -48},
      {ScrollAction::kThumbPosition, 999, 68, 48},
      {ScrollAction::kTop, 0, 0, -68},
      {ScrollAction::kBottom, 0, 68, 68},
      {ScrollAction::kPageUp, 0, 34, -34},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(s.Scroll(v, step.action, step.thumb), step.change);
    EXPECT_EQ(s.Pos(v), step.pos);
  }
  // A resize puts both positions back to 0; less content keeps the position within range.
  s.SetContent(4, 40);
  EXPECT_EQ(s.Pos(v), 8);
  // Any resize, even by one pixel, sets both positions back to 0.
  s.Resize(641, 481);
  EXPECT_EQ(s.Pos(v), 0);
}

}  // namespace
}  // namespace b3

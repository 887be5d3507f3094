#include "game/explore/session.h"

#include <gtest/gtest.h>

#include "game/explore/map_view.h"

namespace b3 {
namespace {

TEST(SessionTime, TheWorldsHoursDecideWhetherASessionMayStart) {
  struct Case {
    int from, to, start, hours;
    bool accepted;
    int startHour;
  } cases[] = {
      {0, 0, 23, 4, true, 23},    // a window of no length allows any hour
      {6, 6, 0, 1, true, 0},      //
      {2, 40, 0, 4, true, 0},     // 24 hours or more: likewise
      {20, 4, 2, 2, true, 26},    // wraps past midnight: 2 o'clock counts as 26
      {20, 4, 19, 2, false, 19},  // before the window opens
      {20, 4, 23, 4, true, 23},   // ends at 27 = 3 o'clock
      {20, 4, 3, 2, false, 27},   // past the window's end
      {6, 20, 6, 4, true, 6},     //
      {6, 20, 17, 4, false, 17},  // would end at 21
      {6, 20, 16, 4, true, 16},   // ends exactly at 20
      {6, 20, 5, 1, false, 5},
  };
  for (const Case& c : cases) {
    const SessionTimeCheck check = CheckSessionTime(c.from, c.to, c.start, c.hours);
    EXPECT_EQ(check.accepted, c.accepted) << c.from << "-" << c.to << " at " << c.start << " for " << c.hours;
    EXPECT_EQ(check.startHour, c.startHour) << c.from << "-" << c.to << " at " << c.start;
  }
}

TEST(SessionClock, TimeOfDayAndTheTextsOfTheClock) {
  ExploreSession s;
  s.values.startHour = 26;
  s.values.sessionHours = 2;
  SessionRecord p;
  p.timeLeft = 2 * 60 - 0.01f;
  EXPECT_NEAR(TimeOfDay(s, p), 2.0f, 0.001f);  // 26 o'clock is 2 at night
  EXPECT_EQ(MinutesText(p.timeLeft), "119");
  EXPECT_EQ(MinutesText(59.99f), " 59");  // a one-hour session shows 59 at once
  EXPECT_EQ(ClockText(TimeOfDay(s, p)), " 2:00");
  s.values.startHour = 5;
  s.values.sessionHours = 1;
  p.timeLeft = 0.5f;
  EXPECT_EQ(ClockText(TimeOfDay(s, p)), " 5:59");
  ChargeTime(p, 0.75f);
  EXPECT_FLOAT_EQ(p.timeLeft, -0.25f);
  EXPECT_EQ(MinutesText(-0.25f), "  0");
}

TEST(SessionClock, TheLitPartOfTheMapFollowsTheHour) {
  struct Case {
    int hour;
    LitWindow lit;
  } cases[] = {
      {5, {4, 11, 3, 8}},  {6, {2, 13, 1, 9}},  {7, {0, 15, 0, 11}}, {18, {0, 15, 0, 11}},
      {19, {2, 13, 1, 9}}, {20, {4, 11, 3, 8}}, {21, {6, 9, 4, 6}},  {0, {6, 9, 4, 6}},
  };
  for (const Case& c : cases) {
    const LitWindow w = MapLitWindow(c.hour);
    EXPECT_EQ(w.firstColumn, c.lit.firstColumn) << c.hour;
    EXPECT_EQ(w.lastColumn, c.lit.lastColumn) << c.hour;
    EXPECT_EQ(w.firstRow, c.lit.firstRow) << c.hour;
    EXPECT_EQ(w.lastRow, c.lit.lastRow) << c.hour;
    // The angler's own cell is always lit.
    EXPECT_TRUE(w.firstColumn <= 7 && 7 <= w.lastColumn && w.firstRow <= 5 && 5 <= w.lastRow);
  }
  const LitWindow corner = GridLitWindow(22, 0, 9);
  EXPECT_EQ(corner.firstColumn, 0);
  EXPECT_EQ(corner.lastColumn, 2);
  EXPECT_EQ(corner.firstRow, 8);
  EXPECT_EQ(corner.lastRow, 9);
}

}  // namespace
}  // namespace b3

/*
 * Checks the portable conversion between calendar parts and a date held as a double, whose whole
 * part counts days from 30 December 1899 and whose fraction is the time of day. Known pairs are
 * converted both ways, then come validity at the limits of each part, and rounding to seconds.
 * MakeDateValue, which uses the same arithmetic, reports a bad date through IsValid.
 */
#include <gtest/gtest.h>

#include "DateArithmetic.h"
#include "DateTestSupport.h"

namespace {

const DateArithmetic kArithmetic;

// dayOfWeek counts from Sunday as 0, so Saturday is 6; dayOfYear starts at 1.
struct KnownDate {
  CalendarTime time;
  double date;
  int dayOfWeek;
  int dayOfYear;
};

TEST(DateArithmetic, KnownDatesBothWays) {
  // Before day zero the fraction still counts forward from midnight: -1.25 is one day back, 29
  // December, at 0.25 of a day, which is 06:00.
  const KnownDate cases[] = {
      {At(1899, 12, 30), 0.0, 6, 364},
      {At(1899, 12, 29, 6), -1.25, 5, 363},
      {At(1900, 1, 1), 2.0, 1, 1},
      {At(2009, 3, 3, 14, 5, 9), 39875.0 + (14 / 24.0 + 5 / 1440.0 + 9 / 86400.0), 2, 62},
      {At(2000, 2, 29, 12), 36585.5, 2, 60},
      {At(2008, 12, 31), 39813.0, 3, 366},
      {At(100, 1, 1), -657434.0, 5, 1},
      {At(9999, 12, 31, 23, 59, 59), 2958465.0 + (23 / 24.0 + 59 / 1440.0 + 59 / 86400.0), 5, 365},
  };
  for (const KnownDate& c : cases) {
    // A value no case expects, so a result that was never written shows up.
    double date = -1e9;
    ASSERT_TRUE(kArithmetic.ToDate(c.time, &date))
        << c.time.year << "-" << c.time.month << "-" << c.time.day;
    EXPECT_DOUBLE_EQ(c.date, date) << c.time.year << "-" << c.time.month << "-" << c.time.day;
    CalendarTime back;
    int dayOfYear = 0;
    ASSERT_TRUE(kArithmetic.ToCalendar(c.date, &back, &dayOfYear));
    EXPECT_EQ(c.time.year, back.year);
    EXPECT_EQ(c.time.month, back.month);
    EXPECT_EQ(c.time.day, back.day);
    EXPECT_EQ(c.time.hour, back.hour);
    EXPECT_EQ(c.time.minute, back.minute);
    EXPECT_EQ(c.time.second, back.second);
    EXPECT_EQ(c.dayOfWeek, back.dayOfWeek) << c.date;
    EXPECT_EQ(c.dayOfYear, dayOfYear) << c.date;
  }
}

TEST(DateArithmetic, BackConversionTestDecidesValidity) {
  struct Case {
    CalendarTime time;
    bool valid;
  };
  // Most bad cases are one step past a limit: hour 24, minute 60, or the years 99 and 10000 around
  // the range 100 to 9999.
  const Case cases[] = {
      {At(2009, 3, 3, 14, 5, 9), true},  {At(1601, 1, 1), true},
      {At(2009, 2, 29), false},          {At(2008, 2, 29), true},
      {At(2009, 4, 31), false},          {At(2009, 13, 1), false},
      {At(2009, 0, 1), false},           {At(2009, 1, 0), false},
      {At(99, 12, 31), false},           {At(10000, 1, 1), false},
      {At(2009, 1, 1, 24), false},       {At(2009, 1, 1, 0, 60), false},
      {At(2009, 1, 1, 0, 0, 60), false}, {At(9999, 12, 31, 23, 59, 59), true},
  };
  for (const Case& c : cases) {
    DateValue v = MakeDateValue(kArithmetic, c.time);
    EXPECT_EQ(c.valid, v.IsValid())
        << c.time.year << "-" << c.time.month << "-" << c.time.day << " " << c.time.hour << ":"
        << c.time.minute << ":" << c.time.second;
  }
}

TEST(DateArithmetic, TimesRoundToTheNearestSecondAcrossMidnight) {
  CalendarTime t;
  int dayOfYear = 0;
  // Half a second before midnight of 31 December 2008 rounds into 2009.
  ASSERT_TRUE(kArithmetic.ToCalendar(39813.0 + (86399.6 / 86400.0), &t, &dayOfYear));
  EXPECT_EQ(2009, t.year);
  EXPECT_EQ(1, t.month);
  EXPECT_EQ(1, t.day);
  EXPECT_EQ(0, t.hour);
  EXPECT_EQ(0, t.second);
  // One day past 31 December 9999, which is 2958465; the next line is one day before 1 January
  // 100, which is -657434.
  EXPECT_FALSE(kArithmetic.ToCalendar(2958466.0, &t, &dayOfYear));
  EXPECT_FALSE(kArithmetic.ToCalendar(-657435.0, &t, &dayOfYear));
}

}  // namespace

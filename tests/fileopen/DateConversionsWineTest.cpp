// The portable date arithmetic against the platform's conversions, over a
// spread of dates, and the formatter with the system's locale names.
#include <windows.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DateArithmetic.h"
#include "DateNames.h"
#include "DatePictureFormatter.h"
#include "DateTestSupport.h"
#include "SystemDates.h"

namespace {

const DateArithmetic kArithmetic;

// Builds 14 years by 14 months by 8 days, 1568 times, plus 8 edge cases. Months 0 and 13 and days
// 0 and 32 are there to be refused, and days 29 to 31 are valid or not depending on the month and
// year.
std::vector<CalendarTime> Spread() {
  std::vector<CalendarTime> times;
  const int years[] = {100,  101,  1600, 1601, 1899, 1900, 1904,
                       1970, 1999, 2000, 2009, 2038, 2100, 9999};
  const int days[] = {0, 1, 15, 28, 29, 30, 31, 32};
  for (int year : years) {
    for (int month = 0; month <= 13; ++month) {
      for (int day : days) {
        // The remainders keep hour, minute and second in range, so in this loop the date alone
        // decides validity; bad times come from the edges below.
        times.push_back(At(year, month, day, (day * 7) % 24, (month * 13) % 60, (year + day) % 60));
      }
    }
  }
  const CalendarTime edges[] = {At(2009, 3, 3, 23, 59, 59), At(2009, 3, 3, 24, 0, 0),
                                At(2009, 3, 3, 0, 60, 0),   At(2009, 3, 3, 0, 0, 60),
                                At(99, 12, 31, 0, 0, 0),    At(10000, 1, 1, 0, 0, 0),
                                At(1899, 12, 30, 0, 0, 0),  At(1899, 12, 29, 23, 59, 59)};
  times.insert(times.end(), std::begin(edges), std::end(edges));
  return times;
}

TEST(DateConversions, ValidityAndDatesAgreeWithThePlatform) {
  const DateConversions& system = SystemDateConversions();
  int valid = 0;
  for (const CalendarTime& t : Spread()) {
    DateValue mine = MakeDateValue(kArithmetic, t);
    DateValue theirs = MakeDateValue(system, t);
    SCOPED_TRACE(testing::Message() << t.year << "-" << t.month << "-" << t.day << " " << t.hour
                                    << ":" << t.minute << ":" << t.second);
    // Validity has to agree first, because a date is worth comparing only when both sides accept
    // it.
    ASSERT_EQ(theirs.IsValid(), mine.IsValid());
    if (!mine.IsValid()) continue;
    ++valid;
    // Compared exactly, without a tolerance: the portable arithmetic must give the very same
    // double.
    EXPECT_EQ(theirs.date, mine.date);
  }
  // Guards against a run in which both sides refuse nearly everything and the loop compares
  // nothing. Days 1, 15 and 28 alone give 14 * 12 * 3 = 504 valid times.
  EXPECT_GT(valid, 500);
}

TEST(DateConversions, CalendarPartsAgreeWithThePlatform) {
  const DateConversions& system = SystemDateConversions();
  // Picked for rounding, negative fractions and the ends of the range. 39813.99999421 is about
  // 86399.4997 seconds into its day and 39813.9999953 about 86399.594, on either side of the half
  // second that rounds up to midnight. 60 and 61 are 28 February and 1 March 1900, a year without
  // a leap day.
  std::vector<double> dates = {0.0,           -0.25,          -1.25,         1.5,       2.0,
                               39875.587,     39813.99999421, 39813.9999953, -657434.0, -657433.5,
                               2958465.99998, 60.0,           61.0,          -365.75};
  // The odd step changes the time of day along with the date, giving over 450 samples across the
  // whole range.
  for (double d = -657434.0; d < 2958466.0; d += 7919.123456) dates.push_back(d);
  for (double d : dates) {
    CalendarTime a, b;
    int dayA = 0, dayB = 0;
    bool okA = kArithmetic.ToCalendar(d, &a, &dayA);
    bool okB = system.ToCalendar(d, &b, &dayB);
    SCOPED_TRACE(testing::Message() << "date " << d);
    ASSERT_EQ(okB, okA);
    if (!okA) continue;
    EXPECT_EQ(b.year, a.year);
    EXPECT_EQ(b.month, a.month);
    EXPECT_EQ(b.day, a.day);
    EXPECT_EQ(b.hour, a.hour);
    EXPECT_EQ(b.minute, a.minute);
    EXPECT_EQ(b.second, a.second);
    EXPECT_EQ(b.dayOfWeek, a.dayOfWeek);
    EXPECT_EQ(dayB, dayA);
  }
  CalendarTime t;
  int dayOfYear = 0;
  EXPECT_FALSE(system.ToCalendar(2958466.0, &t, &dayOfYear));
  EXPECT_FALSE(kArithmetic.ToCalendar(2958466.0, &t, &dayOfYear));
}

// With the system's names the formatter writes what the platform's own date
// formatting writes for the same picture.
TEST(DateConversions, FormatterMatchesThePlatformsFormatting) {
  const wchar_t* pictures[] = {L"M/d/yy", L"dd.MM.yyyy", L"dddd, MMMM dd, yyyy", L"ddd d MMM yyyy",
                               L"yyyy'-'MM'-'dd"};
  // The third value is the day of the week, 2 for Tuesday, and the fourth the day of the month.
  SYSTEMTIME st = {2009, 3, 2, 3, 14, 5, 9, 0};
  DatePictureFormatter formatter(SystemDateNames(), SystemDateConversions());
  CalendarTime t = At(2009, 3, 3, 14, 5, 9);
  formatter.SetDate(MakeDateValue(SystemDateConversions(), t));
  for (const wchar_t* picture : pictures) {
    wchar_t expected[128] = {};
    GetDateFormatW(LOCALE_SYSTEM_DEFAULT, 0, &st, picture, expected, 128);
    // wchar_t is 16 bits wide on Windows, so the cast keeps the text unchanged.
    formatter.FormatPicture(reinterpret_cast<const char16_t*>(picture));
    EXPECT_STREQ(expected, reinterpret_cast<const wchar_t*>(formatter.ResultText())) << picture;
  }
  wchar_t expected[64] = {};
  // The platform formats times through a separate call, while FormatPicture takes both kinds of
  // picture.
  GetTimeFormatW(LOCALE_SYSTEM_DEFAULT, 0, &st, L"hh:mm tt H:m:s", expected, 64);
  formatter.FormatPicture(u"hh:mm tt H:m:s");
  EXPECT_STREQ(expected, reinterpret_cast<const wchar_t*>(formatter.ResultText()));
}

}  // namespace

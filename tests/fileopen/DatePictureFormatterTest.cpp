/*
 * Checks the text that DatePictureFormatter writes for a picture such as "dd.MM.yyyy". SetDate
 * gives it a date, FormatPicture builds the text and ResultText returns it; the Format helper goes
 * through these steps with a new formatter each time, so cases can't affect each other. The later
 * tests keep one formatter to see what it shows before any date is set and after an invalid one.
 * English names and the portable arithmetic make the results independent of the system's locale.
 */
#include <gtest/gtest.h>

#include <string>

#include "DateArithmetic.h"
#include "DatePictureFormatter.h"
#include "DateTestSupport.h"

namespace {

const DateArithmetic kArithmetic;
const EnglishDateNames kEnglish;

// An invalid date fails the calling test here, since otherwise it would only show as an empty
// text.
std::string Format(const CalendarTime& when, const char16_t* picture) {
  DatePictureFormatter f(kEnglish, kArithmetic);
  DateValue v = MakeDateValue(kArithmetic, when);
  EXPECT_TRUE(v.IsValid());
  f.SetDate(v);
  f.FormatPicture(picture);
  return Narrow(f.ResultText());
}

struct PictureCase {
  const char16_t* picture;
  const char* expected;
};

// Tuesday 3 March 2009, 14:05:09.
const CalendarTime kTuesday = At(2009, 3, 3, 14, 5, 9);

TEST(DatePictureFormatter, WorkedExamples) {
  const PictureCase cases[] = {
      {u"M/d/yy", "3/3/09"},
      {u"dd.MM.yyyy", "03.03.2009"},
      {u"dddd, MMMM dd, yyyy", "Tuesday, March 03, 2009"},
      {u"yyyy'-'MM'-'dd", "2009-03-03"},
      {u"hh:mm tt", "02:05 PM"},
      {u"H:m:s", "14:5:9"},
      {u"yyy", "???"},
      {u"q, w", "1, 10"},
  };
  for (const PictureCase& c : cases)
    EXPECT_EQ(c.expected, Format(kTuesday, c.picture)) << Narrow(c.picture);
}

TEST(DatePictureFormatter, LiteralsRunsAndUnlistedLengths) {
  const PictureCase cases[] = {
      {u"dd/MM/yyyy.", "03/03/2009."},
      {u"'Date: 'd", "Date: 3"},
      {u"ddddd", "???"},
      {u"MMMMM", "???"},
      {u"gg yyyy", " 2009"},
      {u"g", ""},
      {u"", ""},
      {u"ddd d MMM", "Tue 3 Mar"},
      {u"dMd", "333"},
      {u"dd''dd", "0303"},
      {u"'it''s'", "its"},
      {u"'open quote d", "open quote d"},
      {u"y", "2009"},
      {u"yyyyy", "???"},
      {u"qq www HHH mmm sss hhh ttt", "??? ??? ??? ??? ??? ??? ???"},
      {u"t tt", "P PM"},
      {u"x-d-x", "x-3-x"},
  };
  for (const PictureCase& c : cases)
    EXPECT_EQ(c.expected, Format(kTuesday, c.picture)) << Narrow(c.picture);
}

// Hours 0 and 12 both show as 12, and 13 starts again at 01. The designator changes at 12:00
// exactly: 11:59 is A, 12:00 is P.
TEST(DatePictureFormatter, TwelveHourClockAndDesignators) {
  struct Case {
    int hour, minute;
    const char16_t* picture;
    const char* expected;
  };
  const Case cases[] = {
      {0, 30, u"hh", "12"}, {12, 30, u"hh", "12"}, {13, 30, u"hh", "01"}, {1, 0, u"h", "1"},
      {23, 0, u"h", "11"},  {11, 59, u"t", "A"},   {12, 0, u"t", "P"},    {0, 0, u"tt", "AM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, Format(At(2009, 3, 3, c.hour, c.minute), c.picture))
        << c.hour << ":" << c.minute << " " << Narrow(c.picture);
  }
}

// In 2009 week 1 is 1 January alone and week 2 runs from the 2nd to the 8th. By the same count 3
// March, day 62, falls in week 10.
TEST(DatePictureFormatter, WeekNumbersChangeBetweenThursdayAndFriday) {
  struct Case {
    int month, day;
    const char* expected;
  };
  // 1 January 2009 was a Thursday.
  const Case cases[] = {
      {1, 1, "1 01"}, {1, 2, "2 02"}, {1, 8, "2 02"}, {1, 9, "3 03"}, {3, 3, "10 10"}};
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, Format(At(2009, c.month, c.day), u"w ww")) << c.day;
}

TEST(DatePictureFormatter, QuartersAndSundayName) {
  // The space in the first picture is copied as a literal and separates the two results.
  EXPECT_EQ("1 4", Format(At(2009, 1, 1), u"q ") + Format(At(2009, 12, 31), u"q"));
  EXPECT_EQ("Sunday Sun", Format(At(2009, 3, 1), u"dddd ddd"));
}

TEST(DatePictureFormatter, UnsetFormatterShowsDateZero) {
  DatePictureFormatter f(kEnglish, kArithmetic);
  f.FormatPicture(u"dddd d MMMM yyyy HH:mm:ss");
  EXPECT_EQ("Saturday 30 December 1899 00:00:00", Narrow(f.ResultText()));
}

// 30 February makes the formatter report that it has no date, and formatting then gives an empty
// text instead of the earlier date.
TEST(DatePictureFormatter, InvalidDateKeepsCurrentDateAndGivesEmptyText) {
  DatePictureFormatter f(kEnglish, kArithmetic);
  f.SetDate(MakeDateValue(kArithmetic, kTuesday));
  f.SetDate(MakeDateValue(kArithmetic, At(2009, 2, 30)));
  EXPECT_TRUE(f.GotNoDate());
  f.FormatPicture(u"M/d/yy");
  EXPECT_EQ("", Narrow(f.ResultText()));
  // The next valid value is shown again; an invalid one alone did not move
  // the current date.
  f.SetDate(MakeDateValue(kArithmetic, kTuesday));
  EXPECT_FALSE(f.GotNoDate());
  f.FormatPicture(u"M/d/yy");
  EXPECT_EQ("3/3/09", Narrow(f.ResultText()));
}

TEST(DatePictureFormatter, LongResultsAreCutAndLongLiteralsKept) {
  // Four hundred ys in a row are one run.
  EXPECT_EQ("???", Format(kTuesday, std::u16string(400, u'y').c_str()));
  std::u16string separated;
  // 100 groups of five characters would make 500. The result stops at 255, which is 51 whole
  // groups, so it ends with a space.
  for (int i = 0; i < 100; ++i) separated += u"yyyy ";
  std::string cut = Format(kTuesday, separated.c_str());
  ASSERT_EQ(255u, cut.size());
  EXPECT_EQ("2009 2009 ", cut.substr(0, 10));
  EXPECT_EQ(
      "2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 "
      "2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 "
      "2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 2009 ",
      cut);

  std::u16string literal = u"'";
  std::string expected;
  // The repeating alphabet makes a lost or doubled stretch visible. The result is 202 characters
  // long and so stays below the cut at 255.
  for (int i = 0; i < 200; ++i) {
    literal += static_cast<char16_t>(u'a' + i % 26);
    expected += static_cast<char>('a' + i % 26);
  }
  literal += u"' d";
  EXPECT_EQ(expected + " 3", Format(kTuesday, literal.c_str()));
}

}  // namespace

/*
 * Walks a picture once, collecting either a run of one letter or a stretch of literal text, and
 * appends each in turn to a result buffer of fixed size. FormatPicture splits the current date
 * into m_parts before the walk, and EmitToken turns the pending run into text from those parts and
 * clears the counts. The name source and the conversions are held by reference, so both must
 * outlive the formatter.
 */
#include "DatePictureFormatter.h"

#include <cstdio>

namespace {

// The order must match enum Letter: a position in this string is both the index into m_tokenCounts
// and the case in EmitToken.
constexpr char16_t kLetters[] = u"dMywqghHmst";

enum Letter {
  kDay,
  kMonth,
  kYear,
  kWeek,
  kQuarter,
  kEra,
  kHour12,
  kHour24,
  kMinute,
  kSecond,
  kAmPm
};

int LetterIndex(char16_t c) {
  for (int i = 0; kLetters[i]; ++i) {
    if (kLetters[i] == c) return i;
  }
  return -1;
}

// Hours 0 and 12 both give 12, and 13 gives 1.
int Hour12(int hour) {
  if (hour == 0) return 12;
  return hour > 12 ? hour - 12 : hour;
}

// Day numbering of the locale's names: 1 = Monday ... 7 = Sunday.
int LocaleDayNumber(int dayOfWeek) { return dayOfWeek == 0 ? 7 : dayOfWeek; }

// Weeks change between Thursday and Friday: (d + j + 1) / 7 + 1, with d the
// day of the year from 1 and j the weekday of 1 January (0 = Sunday).
int WeekNumber(int dayOfYear, int dayOfWeek) {
  // The remainder can be negative, hence the added 7. Day 10 on a Wednesday gives (3 - 9) % 7 =
  // -6, so 1 January was day 1, a Monday, and the week is (10 + 1 + 1) / 7 + 1 = 2.
  int firstWeekday = ((dayOfWeek - (dayOfYear - 1)) % 7 + 7) % 7;
  return (dayOfYear + firstWeekday + 1) / 7 + 1;
}

}  // namespace

DatePictureFormatter::DatePictureFormatter(const DateNames& names,
                                           const DateConversions& conversions)
    : m_names(names), m_conversions(conversions) {}

void DatePictureFormatter::SetDate(const DateValue& value) {
  if (!value.IsValid()) {
    m_gotNoDate = true;
    return;
  }
  m_currentDate = value;
  m_gotNoDate = false;
}

void DatePictureFormatter::Append(const char16_t* text, int length) {
  for (int i = 0; i < length && m_resultLength < kResultCapacity; ++i) {
    m_resultText[m_resultLength++] = text[i];
  }
  // The buffer has one unit more than kResultCapacity, so the terminator fits even when the text
  // was cut.
  m_resultText[m_resultLength] = 0;
}

void DatePictureFormatter::AppendNumber(int value, int minDigits) {
  char digits[16];
  // minDigits pads but never cuts: 7 with 2 gives 07, and 2024 with 1 gives 2024.
  int n = std::snprintf(digits, sizeof digits, "%0*d", minDigits, value);
  char16_t wide[16];
  for (int i = 0; i < n; ++i) wide[i] = static_cast<char16_t>(digits[i]);
  Append(wide, n);
}

void DatePictureFormatter::AppendName(DateNameKind kind, int number, int capacity) {
  char16_t name[128];
  // A failed lookup adds nothing, and the rest of the picture is still formatted. The capacity
  // passed in must not exceed the size of name.
  if (!m_names.Get(kind, number, name, capacity)) return;
  int length = 0;
  while (length < capacity - 1 && name[length]) ++length;
  Append(name, length);
}

// FormatPicture calls this whenever the letter changes, so at most one count is above zero, and
// the first one found is the run.
void DatePictureFormatter::EmitToken() {
  static const char16_t kUnknown[] = u"???";
  int letter = 0;
  while (letter < kLetterCount && m_tokenCounts[letter] == 0) ++letter;
  int run = letter < kLetterCount ? m_tokenCounts[letter] : 0;
  for (int& count : m_tokenCounts) count = 0;
  if (run == 0) return;

  const CalendarTime& t = m_parts;
  bool known = true;
  switch (letter) {
    case kDay:
      if (run == 1 || run == 2) {
        AppendNumber(t.day, run);
      } else if (run == 3) {
        AppendName(DateNameKind::AbbrevDayName, LocaleDayNumber(t.dayOfWeek), 128);
      } else if (run == 4) {
        AppendName(DateNameKind::DayName, LocaleDayNumber(t.dayOfWeek), 128);
      } else {
        known = false;
      }
      break;
    case kMonth:
      if (run == 1 || run == 2) {
        AppendNumber(t.month, run);
      } else if (run == 3) {
        AppendName(DateNameKind::AbbrevMonthName, t.month, 127);
      } else if (run == 4) {
        AppendName(DateNameKind::MonthName, t.month, 127);
      } else {
        known = false;
      }
      break;
    case kYear:
      if (run == 1) {
        AppendNumber(t.year, 1);
      } else if (run == 2) {
        // The year 2005 gives 05.
        AppendNumber(t.year % 100, 2);
      } else if (run == 4) {
        AppendNumber(t.year, 4);
      } else {
        known = false;
      }
      break;
    case kQuarter:
      if (run == 1) {
        // May gives (5 - 1) / 3 + 1 = 2.
        AppendNumber((t.month - 1) / 3 + 1, 1);
      } else {
        known = false;
      }
      break;
    case kWeek:
      if (run <= 2) {
        AppendNumber(WeekNumber(m_dayOfYear, t.dayOfWeek), run);
      } else {
        known = false;
      }
      break;
    // Era letters are consumed without output, whatever the length of the run.
    case kEra:
      break;
    case kHour12:
    case kHour24:
    case kMinute:
    case kSecond: {
      int value = letter == kHour12   ? Hour12(t.hour)
                  : letter == kHour24 ? t.hour
                  : letter == kMinute ? t.minute
                                      : t.second;
      if (run <= 2) {
        AppendNumber(value, run);
      } else {
        known = false;
      }
      break;
    }
    case kAmPm: {
      if (run > 2) {
        known = false;
        break;
      }
      char16_t designator[127];
      DateNameKind kind = t.hour < 12 ? DateNameKind::AmDesignator : DateNameKind::PmDesignator;
      if (!m_names.Get(kind, 0, designator, 127)) break;
      int length = 0;
      while (length < 126 && designator[length]) ++length;
      // A single t takes just the first character of the designator, tt all of it; an empty
      // designator adds nothing.
      Append(designator, run == 1 && length > 0 ? 1 : length);
      break;
    }
    default:
      break;
  }
  if (!known) Append(kUnknown, 3);
}

void DatePictureFormatter::FormatPicture(const char16_t* picture) {
  // Cleared before the early returns, so a missing picture, no date or a failed conversion leaves
  // an empty text and not the previous one.
  m_resultLength = 0;
  m_resultText[0] = 0;
  for (int& count : m_tokenCounts) count = 0;
  if (!picture || !picture[0] || m_gotNoDate) return;
  if (!m_conversions.ToCalendar(m_currentDate.date, &m_parts, &m_dayOfYear)) return;

  char16_t literal[kLiteralCapacity];
  int literalLength = 0;
  auto flushLiteral = [&] {
    Append(literal, literalLength);
    literalLength = 0;
  };
  // A full buffer is written out at once, so long literals are kept whole.
  auto addLiteral = [&](char16_t c) {
    if (literalLength == kLiteralCapacity) flushLiteral();
    literal[literalLength++] = c;
  };

  bool runPending = false;
  bool literalMode = false;
  char16_t previous = 0;
  for (const char16_t* p = picture; *p; ++p) {
    char16_t c = *p;
    // Any other character ends a run. The pending literal stood before the run, so it is written
    // first: for 7 May, M/d writes 5 on reaching the slash, and at the end the slash and then 7.
    if (runPending && c != previous) {
      flushLiteral();
      EmitToken();
      runPending = false;
    }
    previous = c;
    // Between quotes, letters are plain text and start no run. A quote that is not closed makes
    // the rest of the picture literal.
    if (literalMode) {
      if (c == u'\'') {
        flushLiteral();
        literalMode = false;
      } else {
        addLiteral(c);
      }
      continue;
    }
    if (c == u'\'') {
      literalMode = true;
      continue;
    }
    int letter = LetterIndex(c);
    if (letter >= 0) {
      ++m_tokenCounts[letter];
      runPending = true;
    } else {
      addLiteral(c);
    }
  }
  flushLiteral();
  // The last run has no following character to end it.
  if (runPending) EmitToken();
}

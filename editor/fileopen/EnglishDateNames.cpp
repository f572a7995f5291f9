/*
 * Supplies fixed English day and month names and AM/PM: Get finds the text through Lookup and
 * copies as much of it as fits into the caller's buffer.
 */
#include "DateNames.h"

namespace {

const char16_t* const kDays[] = {u"Monday", u"Tuesday",  u"Wednesday", u"Thursday",
                                 u"Friday", u"Saturday", u"Sunday"};
const char16_t* const kAbbrevDays[] = {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"};
const char16_t* const kMonths[] = {u"January",   u"February", u"March",    u"April",
                                   u"May",       u"June",     u"July",     u"August",
                                   u"September", u"October",  u"November", u"December"};
const char16_t* const kAbbrevMonths[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                         u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};

// Numbers count from 1 and the tables from 0, so Monday is 1 and stands at kDays[0]. A number
// outside its table gives null, which Get reports as a failure; the designators ignore the number.
const char16_t* Lookup(DateNameKind kind, int number) {
  switch (kind) {
    case DateNameKind::DayName:
      return number >= 1 && number <= 7 ? kDays[number - 1] : nullptr;
    case DateNameKind::AbbrevDayName:
      return number >= 1 && number <= 7 ? kAbbrevDays[number - 1] : nullptr;
    case DateNameKind::MonthName:
      return number >= 1 && number <= 12 ? kMonths[number - 1] : nullptr;
    case DateNameKind::AbbrevMonthName:
      return number >= 1 && number <= 12 ? kAbbrevMonths[number - 1] : nullptr;
    case DateNameKind::AmDesignator:
      return u"AM";
    case DateNameKind::PmDesignator:
      return u"PM";
  }
  return nullptr;
}

}  // namespace

bool EnglishDateNames::Get(DateNameKind kind, int number, char16_t* buffer, int capacity) const {
  const char16_t* name = Lookup(kind, number);
  // Both failures return before the buffer is touched, so its old content stays.
  if (!name || capacity <= 0) return false;
  int i = 0;
  // One unit is kept for the terminator. With capacity 4, Monday is cut to Mon, and the result is
  // still true.
  for (; name[i] && i < capacity - 1; ++i) buffer[i] = name[i];
  buffer[i] = 0;
  return true;
}

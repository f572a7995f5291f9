/*
 * Makes a date from calendar fields and marks it invalid unless both conversions succeed and the
 * six compared fields come back unchanged; the weekday takes no part.
 */
#include "DateValue.h"

DateValue MakeDateValue(const DateConversions& conversions, const CalendarTime& time) {
  DateValue value;
  CalendarTime back;
  int dayOfYear = 0;
  if (!conversions.ToDate(time, &value.date) ||
      !conversions.ToCalendar(value.date, &back, &dayOfYear) || back.year != time.year ||
      back.month != time.month || back.day != time.day || back.hour != time.hour ||
      back.minute != time.minute || back.second != time.second) {
    value.status = DateValue::kInvalid;
  }
  return value;
}

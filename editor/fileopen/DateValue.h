// Automation dates: days since 30 December 1899 00:00, the fraction being the
// time of day. A DateValue is made from calendar fields and is valid only when
// converting it back gives the same fields (the back-conversion test).
#pragma once

#include <cstdint>

struct CalendarTime {
  int year = 1899;
  int month = 12;  // 1..12
  int day = 30;
  int hour = 0;  // 0..23
  int minute = 0;
  int second = 0;
  int dayOfWeek = 6;  // 0 = Sunday; ignored when converting to a date
};

struct DateValue {
  static constexpr int32_t kValid = 0;
  static constexpr int32_t kInvalid = 1;
  double date = 0.0;
  int32_t status = kValid;
  bool IsValid() const { return status == kValid; }
};

// The conversions between automation dates and calendar fields: the
// platform's in the Windows build, DateArithmetic in the native tests.
class DateConversions {
 public:
  virtual ~DateConversions() = default;
  // Calendar fields to a date; false when the fields cannot be converted.
  virtual bool ToDate(const CalendarTime& time, double* date) const = 0;
  // A date to calendar fields (seconds rounded) and its day of the year,
  // counted from 1; false outside the dates the platform can show.
  virtual bool ToCalendar(double date, CalendarTime* time, int* dayOfYear) const = 0;
};

// The back-conversion test: valid only when the forward conversion succeeds
// and converting back gives the same year, month, day, hour, minute, second.
DateValue MakeDateValue(const DateConversions& conversions, const CalendarTime& time);

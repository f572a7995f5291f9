// Automation-date conversions computed here, step for step as the platform
// computes them, so that the native build gives the dates the Windows build
// gets from the system (a Windows test compares the two).
#pragma once

#include "DateValue.h"

class DateArithmetic : public DateConversions {
 public:
  // Fields outside the calendar (31 February, hour 24, years before 100 or
  // after 9999) are refused; the platform rolls them over instead, which the
  // back-conversion test rejects all the same.
  bool ToDate(const CalendarTime& time, double* date) const override;
  bool ToCalendar(double date, CalendarTime* time, int* dayOfYear) const override;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

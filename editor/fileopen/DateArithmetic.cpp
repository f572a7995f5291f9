/*
 * Converts between calendar fields and automation dates by way of Julian day numbers in
 * whole-number arithmetic, with the time of day as a fraction. Fields or dates outside the years
 * 100 to 9999 are refused. Before day zero the fraction counts away from zero, so both directions
 * treat negative dates apart.
 */
#include "DateArithmetic.h"

#include <cmath>

namespace {

constexpr double kFirstDate = -657434.0;  // 1 January 100
constexpr double kLastDate = 2958465.0;   // 31 December 9999
// JulianFromDayMonthYear(1899, 12, 30) gives this number.
constexpr int kJulianOfDateZero = 2415019;

int JulianFromDayMonthYear(int year, int month, int day) {
  // Division truncates toward zero, so this is -1 for January and February and 0 from March on.
  // Those two months thus count with the year before, which puts the leap day at the year's end.
  int m12 = (month - 14) / 12;
  return (1461 * (year + 4800 + m12)) / 4 + (367 * (month - 2 - 12 * m12)) / 12 -
         (3 * ((year + 4900 + m12) / 100)) / 4 + day - 32075;
}

void DayMonthYearFromJulian(int julian, int* year, int* month, int* day) {
  int l = julian + 68569;
  int n = l * 4 / 146097;
  l -= (n * 146097 + 3) / 4;
  int i = (4000 * (l + 1)) / 1461001;
  l += 31 - (i * 1461) / 4;
  int j = (l * 80) / 2447;
  *day = l - (j * 2447) / 80;
  l = j / 11;
  *month = (j + 2) - (12 * l);
  *year = 100 * (n - 49) + i + l;
}

// Rounding up a time of 23:59:59.5 or later moves to the next day.
void NextDay(CalendarTime* t) {
  t->day += 1;
  if (t->day <= DaysInMonth(t->year, t->month)) return;
  t->day = 1;
  if (++t->month > 12) {
    t->month = 1;
    ++t->year;
  }
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Month 0 or 13 gives 0 days instead of reading outside the table.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateArithmetic::ToDate(const CalendarTime& t, double* date) const {
  if (t.year < 100 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > DaysInMonth(t.year, t.month) || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 59) {
    return false;
  }
  double value = JulianFromDayMonthYear(t.year, t.month, t.day) - kJulianOfDateZero;
  // 29 December 1899 06:00 has day -1 and becomes -1.25, not -0.75.
  double sign = value < 0.0 ? -1.0 : 1.0;
  value += t.hour / 24.0 * sign;
  value += t.minute / 1440.0 * sign;
  value += t.second / 86400.0 * sign;
  *date = value;
  return true;
}

bool DateArithmetic::ToCalendar(double date, CalendarTime* t, int* dayOfYear) const {
  static const int kDaysBeforeMonth[] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  // The first day with a time runs down to just above -657435, hence the extra day. Written as a
  // negation, the test refuses NaN too.
  if (!(date > kFirstDate - 1.0 && date < kLastDate + 1.0)) return false;

  // For -1.25 this gives day -1 and time 0.25, which is 06:00.
  double datePart = date < 0.0 ? std::ceil(date) : std::floor(date);
  // Compensates for the truncation below, which always goes down.
  double timePart = std::fabs(date - datePart) + 0.00000000001;
  // Without this a time just before midnight could reach 1.0 and give hour 24.
  if (timePart >= 1.0) timePart -= 0.00000000001;

  DayMonthYearFromJulian(static_cast<int>(date) + kJulianOfDateZero, &t->year, &t->month, &t->day);

  // Date 0 gives 1.5 / 7, so weekday 1 and dayOfWeek 6, a Saturday. The half day keeps the
  // truncation clear of rounding errors.
  double week = (datePart + 1.5) / 7.0;
  int weekday = static_cast<int>((week - std::floor(week)) * 7);  // 0 = Friday
  t->dayOfWeek = weekday < 2 ? weekday + 5 : weekday - 2;

  *dayOfYear = kDaysBeforeMonth[t->month] + t->day + (t->month > 2 && IsLeapYear(t->year) ? 1 : 0);

  timePart *= 24.0;
  t->hour = static_cast<int>(timePart);
  timePart -= t->hour;
  timePart *= 60.0;
  t->minute = static_cast<int>(timePart);
  timePart -= t->minute;
  timePart *= 60.0;
  t->second = static_cast<int>(timePart);
  timePart -= t->second;
  // A second rounded up to 60 carries on into minute, hour and day.
  if (timePart > 0.5) {
    if (++t->second == 60) {
      t->second = 0;
      if (++t->minute == 60) {
        t->minute = 0;
        if (++t->hour == 24) {
          t->hour = 0;
          NextDay(t);
        }
      }
    }
  }
  return true;
}

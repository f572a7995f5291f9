// Dates for the formatter's tests, made by the portable arithmetic.
#pragma once

#include <string>

#include "DateArithmetic.h"
#include "DateValue.h"

inline CalendarTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  CalendarTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

inline std::string Narrow(const char16_t* text) {
  std::string s;
  for (; *text; ++text) s += *text < 128 ? static_cast<char>(*text) : '?';
  return s;
}

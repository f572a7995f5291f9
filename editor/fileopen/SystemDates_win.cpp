#include <windows.h>
#include <oleauto.h>

#include "DateNames.h"
#include "SystemDates.h"
#include "Trace_win.h"
#include "WideText_win.h"

namespace {

class OleDateConversions : public DateConversions {
 public:
  bool ToDate(const CalendarTime& t, double* date) const override {
    // Zeroing leaves the milliseconds and the weekday at 0; the conversion ignores the weekday.
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(t.year);
    st.wMonth = static_cast<WORD>(t.month);
    st.wDay = static_cast<WORD>(t.day);
    st.wHour = static_cast<WORD>(t.hour);
    st.wMinute = static_cast<WORD>(t.minute);
    st.wSecond = static_cast<WORD>(t.second);
    return SystemTimeToVariantTime(&st, date) != 0;
  }

  bool ToCalendar(double date, CalendarTime* t, int* dayOfYear) const override {
    SYSTEMTIME st;
    UDATE ud;
    // Two calls are needed because SYSTEMTIME has no day of the year, which UDATE adds. The
    // outputs are written only after both succeed.
    if (!VariantTimeToSystemTime(date, &st) || VarUdateFromDate(date, 0, &ud) != S_OK) return false;
    t->year = st.wYear;
    t->month = st.wMonth;
    t->day = st.wDay;
    t->hour = st.wHour;
    t->minute = st.wMinute;
    t->second = st.wSecond;
    t->dayOfWeek = st.wDayOfWeek;
    *dayOfYear = ud.wDayOfYear;
    return true;
  }
};

class LocaleDateNames : public DateNames {
 public:
  bool Get(DateNameKind kind, int number, char16_t* buffer, int capacity) const override {
    LCTYPE type = 0;
    switch (kind) {
      case DateNameKind::DayName:
        type = LOCALE_SDAYNAME1 + (number - 1);
        break;
      case DateNameKind::AbbrevDayName:
        type = LOCALE_SABBREVDAYNAME1 + (number - 1);
        break;
      case DateNameKind::MonthName:
        type = LOCALE_SMONTHNAME1 + (number - 1);
        break;
      case DateNameKind::AbbrevMonthName:
        type = LOCALE_SABBREVMONTHNAME1 + (number - 1);
        break;
      case DateNameKind::AmDesignator:
        type = LOCALE_S1159;
        break;
      case DateNameKind::PmDesignator:
        type = LOCALE_S2359;
        break;
    }
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, type, win32::Wide(buffer), capacity) <= 0) {
      TRUNDLE_TRACE_FAILURE("GetLocaleInfoW", GetLastError());
      return false;
    }
    return true;
  }
};

}  // namespace

const DateConversions& SystemDateConversions() {
  static const OleDateConversions conversions;
  return conversions;
}

const DateNames& SystemDateNames() {
  static const LocaleDateNames names;
  return names;
}

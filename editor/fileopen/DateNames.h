// Where the formatter takes the names of days and months and the AM/PM
// designators: the system's default locale in the Windows build
// (SystemDateNames), fixed English names in the native tests.
#pragma once

enum class DateNameKind {
  DayName,        // number 1 = Monday ... 7 = Sunday
  AbbrevDayName,  // the same numbering
  MonthName,      // number 1 = January ... 12 = December
  AbbrevMonthName,
  AmDesignator,  // number unused
  PmDesignator,
};

class DateNames {
 public:
  virtual ~DateNames() = default;
  // Copies the name, NUL-terminated, into buffer (capacity units including
  // the terminator); false when the lookup fails.
  virtual bool Get(DateNameKind kind, int number, char16_t* buffer, int capacity) const = 0;
};

class EnglishDateNames : public DateNames {
 public:
  bool Get(DateNameKind kind, int number, char16_t* buffer, int capacity) const override;
};

// The names of the system's default locale; defined in the Windows build.
const DateNames& SystemDateNames();

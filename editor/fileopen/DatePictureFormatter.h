// Renders a date by a date or time picture of the platform's kind (M/d/yy,
// dddd, MMMM dd, yyyy, hh:mm tt ...) plus a quarter letter q and a week
// letter w, in one left-to-right pass. Text between single quotes is copied.
#pragma once

#include "DateNames.h"
#include "DateValue.h"

class DatePictureFormatter {
 public:
  static constexpr int kResultCapacity = 255;  // characters, without the terminator
  static constexpr int kLiteralCapacity = 127;

  // The current date starts as 30 December 1899 00:00:00, valid.
  DatePictureFormatter(const DateNames& names, const DateConversions& conversions);
  virtual ~DatePictureFormatter() = default;

  // A valid value becomes the current date. An invalid one leaves the current
  // date as it was and marks that no date was given: FormatPicture then gives
  // an empty text until the next valid value.
  void SetDate(const DateValue& value);
  bool GotNoDate() const { return m_gotNoDate; }

  // Formats the current date with picture (NUL-terminated) into ResultText.
  // Text beyond kResultCapacity characters is cut.
  void FormatPicture(const char16_t* picture);
  const char16_t* ResultText() const { return m_resultText; }

 private:
  static constexpr int kLetterCount = 11;

  void EmitToken();
  void Append(const char16_t* text, int length);
  void AppendNumber(int value, int minDigits);
  void AppendName(DateNameKind kind, int number, int capacity);

  const DateNames& m_names;
  const DateConversions& m_conversions;
  DateValue m_currentDate;
  bool m_gotNoDate = false;
  int m_tokenCounts[kLetterCount] = {};  // d M y w q g h H m s t
  char16_t m_resultText[kResultCapacity + 1] = {};
  int m_resultLength = 0;
  // The current date's parts while a picture is formatted.
  CalendarTime m_parts;
  int m_dayOfYear = 1;
};

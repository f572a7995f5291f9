// Any picture with any date: the result stays within its 255 characters and
// is terminated; literals and runs of any length are handled.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "DateArithmetic.h"
#include "DatePictureFormatter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const DateArithmetic arithmetic;
  static const EnglishDateNames names;
  if (size < sizeof(double)) return 0;
  double date;
  std::memcpy(&date, data, sizeof date);
  data += sizeof date;
  size -= sizeof date;

  std::vector<char16_t> picture(size / 2 + 1, 0);
  if (size >= 2) std::memcpy(picture.data(), data, (size / 2) * 2);

  DatePictureFormatter formatter(names, arithmetic);
  DateValue value;
  value.date = date;
  CalendarTime t;
  int dayOfYear = 0;
  value.status =
      arithmetic.ToCalendar(date, &t, &dayOfYear) ? DateValue::kValid : DateValue::kInvalid;
  formatter.SetDate(value);
  formatter.FormatPicture(picture.data());
  size_t length = 0;
  while (formatter.ResultText()[length]) ++length;
  if (length > static_cast<size_t>(DatePictureFormatter::kResultCapacity)) std::abort();
  return 0;
}

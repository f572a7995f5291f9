/*
 * Checks that Windows string functions can read a record's char16_t pattern as a wchar_t string in
 * this build.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include "ItemRecord.h"

TEST(ItemRecordWine, WcharMatchesChar16) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  ItemRecord record = MakeDefaultRecord();
  SetPatternText(record.windowPattern, u"Inbox");
  EXPECT_EQ(5, lstrlenW(reinterpret_cast<const wchar_t*>(record.windowPattern)));
  EXPECT_NE(nullptr, GetDesktopWindow());
}

/*
 * Checks the default record byte by byte: EF CD AB DE at the start, a 1 at offset 1044 and zeros
 * everywhere else.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ItemRecord.h"

TEST(ItemRecord, DefaultRecordBytes) {
  const ItemRecord record = MakeDefaultRecord();
  unsigned char bytes[kItemRecordSize];
  std::memcpy(bytes, &record, sizeof bytes);
  for (size_t i = 0; i < sizeof bytes; ++i) {
    unsigned char expected = 0;
    if (i < 4) expected = "\xEF\xCD\xAB\xDE"[i];
    if (i == 1044) expected = 1;
    EXPECT_EQ(expected, bytes[i]) << "offset " << i;
  }
  EXPECT_TRUE(IsCatchAll(record));
  EXPECT_TRUE(IsValidRecord(&record));
}

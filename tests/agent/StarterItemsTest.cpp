#include <gtest/gtest.h>

#include "Configuration.h"
#include "StarterItems.h"

TEST(StarterItems, ValidRecordsEndingInACatchAll) {
  std::vector<ItemRecord> items = StarterItems();
  // An empty list would pass the loop below without a single check.
  ASSERT_FALSE(items.empty());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_TRUE(IsValidRecord(&items[i])) << i;
    // The comparison works both ways: the last item must be a catch-all and no earlier one may be.
    EXPECT_EQ(i + 1 == items.size(), IsCatchAll(items[i])) << i;
  }
}

TEST(StarterItems, ChooseWhatTheTourAndTheEditorsExpect) {
  Configuration config;
  config.items = StarterItems();
  struct Case {
    const char16_t* path;
    uint32_t rotation;
    uint16_t touch;
  };
  for (Case c :
       {Case{u"C:\\windows\\system32\\notepad.exe", 1, 2},
        Case{u"C:\\windows\\system32\\calc.exe", 0, 0}, Case{u"C:\\apps\\other.exe", 1, 1}}) {
    WindowMatch match = MatchWindow(config, c.path, u"Untitled");
    ASSERT_NE(nullptr, match.item);
    EXPECT_EQ(c.rotation, match.item->rotationAction);
    EXPECT_EQ(c.touch, match.item->touchMode);
  }
}

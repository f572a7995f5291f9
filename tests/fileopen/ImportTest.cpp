#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportItems.h"
#include "ItemList.h"
#include "Items.h"
#include "MemoryFiles.h"

namespace {

// Copies the records' memory as it stands, so the test files have exactly the in-memory layout of
// ItemRecord, one record after another.
std::string Bytes(const std::vector<ItemRecord>& records) {
  return std::string(reinterpret_cast<const char*>(records.data()),
                     records.size() * sizeof(ItemRecord));
}

std::vector<std::u16string> Processes(const ItemList& list) {
  std::vector<std::u16string> names;
  for (int i = 0; i < list.Rows().Count(); ++i) {
    const ItemRecord& r = *list.Rows().Record(i);
    names.push_back(IsCatchAll(r) ? u"default" : std::u16string(PatternText(r.processPattern)));
  }
  return names;
}

struct ImportFixture : testing::Test {
  ItemList list;
  MemoryFiles files;
  void SetUp() override {
    // Load leaves modified false, which the tests that expect an unchanged flag rely on.
    list.Load({Item(u"A")});  // [A, default]
  }
};

TEST_F(ImportFixture, ImportedItemsGoAboveTheLastRowInFileOrder) {
  files.files[u"\\items.dss"] = Bytes({Item(u"P"), MakeDefaultRecord(), Item(u"Q")});
  ImportFile(list, files, ImportPath(u"\\", u"items.dss"));
  EXPECT_EQ((std::vector<std::u16string>{u"A", u"P", u"Q", u"default"}), Processes(list));
  EXPECT_TRUE(list.Modified());
  // A second import adds the items again.
  ImportFile(list, files, u"\\items.dss");
  EXPECT_EQ((std::vector<std::u16string>{u"A", u"P", u"Q", u"P", u"Q", u"default"}),
            Processes(list));
}

TEST_F(ImportFixture, NothingValidAddsNothingAndKeepsTheFlag) {
  ItemRecord unmarked = Item(u"X");
  unmarked.marker = 0;
  files.files[u"\\x\\notes.txt"] = std::string(3000, 'x');
  files.files[u"\\x\\bad.dss"] = Bytes({unmarked, MakeDefaultRecord()}) + "tail";
  for (const char16_t* path : {u"\\x\\notes.txt", u"\\x\\bad.dss", u"\\x\\missing.dss"}) {
    ImportFile(list, files, path);
    EXPECT_EQ((std::vector<std::u16string>{u"A", u"default"}), Processes(list));
    EXPECT_FALSE(list.Modified());
  }
}

TEST_F(ImportFixture, TrailingFragmentIsIgnored) {
  files.files[u"\\a\\b.dss"] = Bytes({Item(u"P")}) + std::string(1071, '\0');
  ImportFile(list, files, ImportPath(u"\\a\\", u"b.dss"));
  EXPECT_EQ((std::vector<std::u16string>{u"A", u"P", u"default"}), Processes(list));
}

TEST_F(ImportFixture, ALargeFileGoesInInFileOrderAboveTheLastRow) {
  std::vector<ItemRecord> records;
  std::vector<std::u16string> expected = {u"A"};
  for (int i = 0; i < 5000; ++i) {
    std::u16string name = u"p";
    for (char c : std::to_string(i)) name += static_cast<char16_t>(c);
    records.push_back(Item(name));
    expected.push_back(name);
    if (i == 2500) records.push_back(MakeDefaultRecord());
  }
  expected.push_back(u"default");
  files.files[u"\\big.dss"] = Bytes(records);
  ImportFile(list, files, u"\\big.dss");
  EXPECT_EQ(expected, Processes(list));
  EXPECT_EQ(5000u, ImportRecords(files, u"\\big.dss").size());
}

TEST_F(ImportFixture, ARulesTextIsImportedLikeASettingsFile) {
  files.files[u"\\rules.toml"] =
      "[[rule]]\nprocess = \"P\"\n[[rule]]\n"
      "[[rule]]\nprocess = \"X\"\nmarker = 0\n[[rule]]\nprocess = \"Q\"\n";
  ImportFile(list, files, u"\\rules.toml");
  EXPECT_EQ((std::vector<std::u16string>{u"A", u"P", u"Q", u"default"}), Processes(list));
  EXPECT_TRUE(list.Modified());
}

TEST_F(ImportFixture, ARulesTextWithAFaultAddsNothingAndSaysWhyAsCheckDoes) {
  std::string deep = "[a";
  for (int i = 1; i < 50000; ++i) deep += ".a";
  const struct {
    std::string text;
    const char* fault;
  } cases[] = {
      {"[[rule]]\nprocess = \"P\"\n[[rule]]\nprocess = \"Q\"\ntouch = 9000000\n",
       "\\x\\rules.toml, line 5: rule 2: touch = 9000000 is out of range (0 to 0xFFFF)"},
      {deep + "]\n",
       "\\x\\rules.toml, line 1: a dotted key of more than 16 parts, the most a rules text may "
       "hold"},
  };
  for (const auto& c : cases) {
    files.files[u"\\x\\rules.toml"] = c.text;
    EXPECT_EQ(c.fault, ImportFile(list, files, u"\\x\\rules.toml"));
    EXPECT_EQ((std::vector<std::u16string>{u"A", u"default"}), Processes(list));
    EXPECT_FALSE(list.Modified());
  }
  // A file that is no text, or none at all, has no fault to name.
  files.files[u"\\items.dss"] = Bytes({Item(u"P")});
  EXPECT_EQ("", ImportFile(list, files, u"\\items.dss"));
  EXPECT_EQ("", ImportFile(list, files, u"\\missing.toml"));
}

// The folder already ends with its separator, so joining must not add one, neither for the root
// nor for a deeper folder.
TEST(ImportPath, FolderEndsWithItsSeparator) {
  EXPECT_TRUE(ImportPath(u"\\", u"items.dss") == u"\\items.dss");
  EXPECT_TRUE(ImportPath(u"\\My Documents\\", u"a.dss") == u"\\My Documents\\a.dss");
}

}  // namespace

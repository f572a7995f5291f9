#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileListModel.h"

namespace {

std::string Narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

FileEntry File(const char16_t* name, uint32_t size, uint64_t lastWrite) {
  FileEntry e;
  e.name = name;
  e.size = size;
  e.lastWrite = lastWrite;
  e.sizeText = u"s" + std::u16string(name);
  e.dateText = u"d" + std::u16string(name);
  return e;
}

// In the search's order: names, sizes and dates each in another order, two
// names equal but for case, two sizes and two dates equal.
FileListModel Folder() {
  FileListModel model;
  model.Add(File(u"delta.dss", 300, 40));
  model.Add(File(u"Alpha.txt", 4000000000u, 10));
  model.Add(File(u"charlie", 300, 30));
  model.Add(File(u"ALPHA.TXT", 5, 40));
  model.Add(File(u"bravo.bin", 0, 20));
  return model;
}

std::vector<std::string> Names(const FileListModel& model) {
  std::vector<std::string> names;
  for (int row = 0; row < model.Count(); ++row) names.push_back(Narrow(model.Row(row).name));
  return names;
}

TEST(FileListModel, RowsShowInTheKeysOrderAndEqualRowsKeepTheSearchsOrder) {
  struct Case {
    SortKey key;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {{SortColumn::Name, false}, {"Alpha.txt", "ALPHA.TXT", "bravo.bin", "charlie", "delta.dss"}},
      {{SortColumn::Name, true}, {"delta.dss", "charlie", "bravo.bin", "Alpha.txt", "ALPHA.TXT"}},
      // Sizes as unsigned numbers: 4000000000 is the largest.
      {{SortColumn::Size, false}, {"bravo.bin", "ALPHA.TXT", "delta.dss", "charlie", "Alpha.txt"}},
      {{SortColumn::Size, true}, {"Alpha.txt", "delta.dss", "charlie", "ALPHA.TXT", "bravo.bin"}},
      {{SortColumn::Date, false}, {"Alpha.txt", "bravo.bin", "charlie", "delta.dss", "ALPHA.TXT"}},
      {{SortColumn::Date, true}, {"delta.dss", "ALPHA.TXT", "charlie", "bravo.bin", "Alpha.txt"}},
  };
  FileListModel model = Folder();
  // Each key from each other key: the order depends on the key alone.
  for (const Case& from : cases) {
    for (const Case& to : cases) {
      model.SetKey(from.key);
      model.SetKey(to.key);
      EXPECT_EQ(to.names, Names(model)) << "column " << static_cast<int>(to.key.column)
                                        << (to.key.descending ? " descending" : " ascending");
    }
  }
}

TEST(FileListModel, HeadingTapsSortAndRowsKeepTheirTextsAndEntries) {
  FileListModel model = Folder();
  model.Sort();
  EXPECT_EQ("Alpha.txt", Narrow(model.Text(0, 0)));
  model.TapHeading(1);
  EXPECT_EQ((SortKey{SortColumn::Size, false}), model.Key());
  EXPECT_EQ("bravo.bin", Narrow(model.Text(0, 0)));
  EXPECT_EQ("sbravo.bin", Narrow(model.Text(0, 1)));
  EXPECT_EQ("dbravo.bin", Narrow(model.Text(0, 2)));
  EXPECT_EQ(4u, model.EntryOfRow(0));
  EXPECT_EQ(0, model.RowOfEntry(4));
  model.TapHeading(1);
  EXPECT_EQ((SortKey{SortColumn::Size, true}), model.Key());
  EXPECT_EQ(4, model.RowOfEntry(4));
  EXPECT_EQ(-1, model.RowOfEntry(5));

  // A new folder is listed in the order last chosen.
  model.Clear();
  EXPECT_EQ(0, model.Count());
  model.Add(File(u"small", 1, 0));
  model.Add(File(u"large", 2, 0));
  model.Sort();
  EXPECT_EQ((std::vector<std::string>{"large", "small"}), Names(model));
}

TEST(FileListModel, TypeAheadFindsTheNextRowBeginningWithTheTextWithoutCase) {
  FileListModel model = Folder();
  model.Sort();  // Alpha.txt, ALPHA.TXT, bravo.bin, charlie, delta.dss
  struct Case {
    const char16_t* prefix;
    int start;
    bool wrap;
    int row;
  };
  const Case cases[] = {
      {u"b", 0, true, 2},         {u"B", 0, false, 2},      {u"alpha.t", 0, true, 0},
      {u"alpha", 1, true, 1},     {u"alpha", 2, true, 0},   {u"alpha", 2, false, -1},
      {u"DELTA.DSS", 0, true, 4}, {u"deltas", 0, true, -1}, {u"", 3, true, 3},
      {u"c", 9, true, 3},         {u"x", 0, true, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.row, model.FindPrefix(c.prefix, c.start, c.wrap))
        << Narrow(c.prefix) << " from " << c.start << (c.wrap ? " wrapping" : "");
  }
  EXPECT_EQ(-1, FileListModel().FindPrefix(u"a", 0, true));
}

}  // namespace

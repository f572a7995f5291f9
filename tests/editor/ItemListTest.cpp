#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory_resource>
#include <new>
#include <string>
#include <vector>

#include "ItemInput.h"
#include "ItemList.h"
#include "ItemRowText.h"
#include "Items.h"
#include "MemoryFiles.h"
#include "SettingsFiles.h"

namespace {

const std::u16string kSettings = u"\\user\\Trundle\\settings.dss";

// Takes one char per UTF-16 unit, which keeps the text intact only while it is ASCII, as it is
// here.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Brackets inside a pattern are not escaped, so the single pattern "a],[b" reads like two fields.
// Values without a name must not break the text: rotation 9 leaves out its whole part.
TEST(ItemRowText, RowTexts) {
  ItemRecord unescaped = Item(u"a],[b");
  ItemRecord outOfRange = Item(u"x", u"y", 9, 0);
  ItemRecord badTouch = Item(u"x", u"y", 3, 7);
  struct Case {
    ItemRecord record;
    const char* text;
  } cases[] = {
      {MakeDefaultRecord(), "default,[vertical line][off]"},
      {Item(u"tmail", u"", 2, 1), "[tmail],[],[vertical page][switched]"},
      {unescaped, "[a],[b],[],[vertical line][off]"},
      {outOfRange, "[x],[y],[off]"},
      {badTouch, "[x],[y],[key]["},
      {Item(u"", u"Inbox", 0, 2), "[],[Inbox],[ignore][on]"},
      {Item(u"p", u"", 4, 0), "[p],[],[horizontal line][off]"},
      {Item(u"p", u"", 5, 0), "[p],[],[horizontal page][off]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, Narrow(ItemRowText(c.record)));
}

// Patterns that use all 260 units of their fields, with no terminator.
TEST(ItemRowText, FullFieldsEndAtTheirLastUnit) {
  // The fill overwrites the terminators too, so the reader has to stop by the field's size of 260
  // units. The expected text would grow if it read on.
  ItemRecord full = Item(u"", u"", 1, 2);
  std::fill(std::begin(full.processPattern), std::end(full.processPattern), u'p');
  std::fill(std::begin(full.windowPattern), std::end(full.windowPattern), u'W');
  EXPECT_EQ("[" + std::string(260, 'p') + "],[" + std::string(260, 'W') + "],[vertical line][on]",
            Narrow(ItemRowText(full)));
  // A full process field before an empty window field.
  ItemRecord processOnly = Item(u"", u"");
  std::fill(std::begin(processOnly.processPattern), std::end(processOnly.processPattern), u'p');
  EXPECT_EQ("[" + std::string(260, 'p') + "],[],[vertical line][off]",
            Narrow(ItemRowText(processOnly)));
  // A full field without a terminator still counts as a pattern.
  EXPECT_EQ(ItemCheck::Ok, CheckItem(processOnly, false));
}

// The rows' patterns in order, "default" for a catch-all, with "*" after the
// selected row and "^" after the focused one.
std::string Order(const ItemList& list) {
  std::string out;
  const ItemRows& rows = list.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    const ItemRecord& record = *rows.Record(i);
    out +=
        IsCatchAll(record) ? "default" : Narrow(std::u16string(PatternText(record.processPattern)));
    if (rows.Selected() == i) out += "*";
    if (rows.Focused() == i) out += "^";
    out += " ";
  }
  return out;
}

// The records stored at the end of the list as they are, without the
// default row that Load adds.
void StoreRows(ItemList& list, const std::vector<ItemRecord>& records) {
  for (const ItemRecord& r : records) list.StoreItem(AppendPosition, r);
}

// A list [A, B, default] with row selected and focused, as a click leaves
// it (none selected and the first row focused for -1).
struct ListFixture {
  ItemList list;
  explicit ListFixture(int selected = -1) {
    list.Load({Item(u"a"), Item(u"b")});
    list.SetStates(selected, selected >= 0 ? selected : 0);
  }
  std::string Order() const { return ::Order(list); }
};

// Each command leaves the row it acted on selected and focused; a command
// that does nothing leaves the states alone.
TEST(ItemList, Commands) {
  enum Command { New, Edit, MoveUp, MoveDown, Delete };
  struct Case {
    const char* name;
    int selected;
    Command command;
    const char* order;
    bool modified;
  } cases[] = {
      {"new without selection", -1, New, "a b c*^ default ", true},
      {"new with selection", 0, New, "a b c*^ default ", true},
      {"edit", 0, Edit, "c*^ b default ", true},
      {"edit without selection", -1, Edit, "a^ b default ", false},
      {"up on first", 0, MoveUp, "a*^ b default ", false},
      {"up on second", 1, MoveUp, "b*^ a default ", true},
      {"down on first", 0, MoveDown, "b a*^ default ", true},
      {"down above default", 1, MoveDown, "a b*^ default ", false},
      {"up on default", 2, MoveUp, "a b default*^ ", false},
      {"down on default (last row)", 2, MoveDown, "a b default*^ ", false},
      {"delete default", 2, Delete, "a b default*^ ", false},
      {"delete a", 0, Delete, "b*^ default ", true},
      {"delete b", 1, Delete, "a default*^ ", true},
      {"up without selection", -1, MoveUp, "a^ b default ", false},
      {"delete without selection", -1, Delete, "a^ b default ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListFixture f(c.selected);
    switch (c.command) {
      case New:
        f.list.AddItem(Item(u"c"));
        break;
      case Edit:
        f.list.EditItem(f.list.FirstSelectedRow(), Item(u"c"));
        break;
      case MoveUp:
        f.list.MoveUp();
        break;
      case MoveDown:
        f.list.MoveDown();
        break;
      case Delete:
        f.list.DeleteSelected();
        break;
    }
    EXPECT_EQ(c.order, f.Order());
    EXPECT_EQ(c.modified, f.list.Modified());
  }
}

TEST(ItemList, CommandsOnOtherListsActOnTheirRow) {
  struct Case {
    const char* name;
    std::vector<ItemRecord> file;
    int selected;
    const char* order;
  } cases[] = {
      // The last row goes: the one above it takes the states.
      {"delete below the catch-all",
       {Item(u"x"), MakeDefaultRecord(), Item(u"y")},
       2,
       "x default*^ "},
      {"new into the default alone", {}, -1, "c*^ default "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemList list;
    list.Load(c.file);
    if (c.selected >= 0) {
      list.SetStates(c.selected, c.selected);
      list.DeleteSelected();
    } else {
      list.AddItem(Item(u"c"));
    }
    EXPECT_EQ(c.order, Order(list));
  }
  // A refused record changes nothing, states included.
  ItemList list;
  list.Load({Item(u"a")});
  ItemRecord unmarked = Item(u"u");
  unmarked.marker = 0;
  list.AddItem(unmarked);
  list.EditItem(0, unmarked);
  EXPECT_EQ("a*^ default ", Order(list));
  EXPECT_FALSE(list.Modified());
}

TEST(ItemList, SwapMovesTextBlockAndSelection) {
  ListFixture f(0);
  ASSERT_TRUE(f.list.SwapRows(0));
  EXPECT_EQ("[b],[],[vertical line][off]", Narrow(f.list.Rows().Text(0)));
  EXPECT_EQ("[a],[],[vertical line][off]", Narrow(f.list.Rows().Text(1)));
  EXPECT_EQ("b^ a* default ", f.Order());
  EXPECT_FALSE(f.list.SwapRows(-1));
  EXPECT_FALSE(f.list.SwapRows(2));
}

TEST(ItemList, StorePositions) {
  struct Case {
    const char* name;
    std::vector<ItemRecord> start;
    int position;
    const char* order;
  } cases[] = {
      {"before last in an empty list", {}, BeforeLastPosition, "c "},
      {"before last with the default alone",
       {MakeDefaultRecord()},
       BeforeLastPosition,
       "c default "},
      {"append", {MakeDefaultRecord()}, AppendPosition, "default c "},
      {"other negative appends", {MakeDefaultRecord()}, -7, "default c "},
      {"overwrite row 0", {Item(u"a"), MakeDefaultRecord()}, 0, "c default "},
      {"no such row", {Item(u"a"), MakeDefaultRecord()}, 5, "a default "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemList list;
    StoreRows(list, c.start);
    list.StoreItem(c.position, Item(u"c"));
    EXPECT_EQ(c.order, Order(list));
  }
}

// A run of records stored in one pass ends as storing each on its own does.
TEST(ItemList, StoreItemsEqualsStoringOneByOne) {
  ItemRecord unmarked = Item(u"x");
  unmarked.marker = 0;
  const std::vector<ItemRecord> records = {Item(u"p"), unmarked, Item(u"q"), Item(u"r")};
  const std::vector<ItemRecord> starts[] = {
      {}, {MakeDefaultRecord()}, {Item(u"a"), MakeDefaultRecord()}};
  for (int position : {BeforeLastPosition, AppendPosition}) {
    for (const std::vector<ItemRecord>& start : starts) {
      SCOPED_TRACE(std::to_string(position) + " after " + std::to_string(start.size()) + " rows");
      ItemList one, pass;
      StoreRows(one, start);
      StoreRows(pass, start);
      one.MarkSaved();
      pass.MarkSaved();
      for (const ItemRecord& r : records) one.StoreItem(position, r);
      pass.StoreItems(position, records.data(), records.size());
      const ItemRows& oneByOne = one.Rows();
      const ItemRows& inOnePass = pass.Rows();
      ASSERT_EQ(oneByOne.Count(), inOnePass.Count());
      for (int i = 0; i < oneByOne.Count(); ++i) {
        EXPECT_EQ(Narrow(oneByOne.Text(i)), Narrow(inOnePass.Text(i))) << "row " << i;
        EXPECT_EQ(0, std::memcmp(oneByOne.Record(i), inOnePass.Record(i), sizeof(ItemRecord)))
            << "row " << i;
      }
      EXPECT_TRUE(pass.Modified());
    }
  }
  ItemList list;
  list.StoreItems(AppendPosition, &unmarked, 1);
  EXPECT_EQ(0, list.Rows().Count());
  EXPECT_FALSE(list.Modified());
}

TEST(ItemList, StoreRefusesRecordsWithoutMarker) {
  ListFixture f;
  ItemRecord bad = Item(u"bad");
  bad.marker = 0;
  f.list.StoreItem(AppendPosition, bad);
  f.list.StoreItem(0, bad);
  EXPECT_EQ("a^ b default ", f.Order());
  EXPECT_FALSE(f.list.Modified());
}

// Memory for the rows that runs out when told to.
class RunningOut : public std::pmr::memory_resource {
 public:
  bool out = false;

 private:
  void* do_allocate(size_t bytes, size_t alignment) override {
    if (out) throw std::bad_alloc();
    return std::pmr::new_delete_resource()->allocate(bytes, alignment);
  }
  void do_deallocate(void* p, size_t bytes, size_t alignment) override {
    std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
  }
  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};

TEST(ItemList, FailedInsertChangesNothing) {
  RunningOut memory;
  ItemList list(&memory);
  list.Load({Item(u"a"), Item(u"b")});
  list.SetStates(2, 2);
  // The rows fill the room Load made for them: another needs more.
  memory.out = true;
  list.StoreItem(BeforeLastPosition, Item(u"c"));
  const ItemRecord more[] = {Item(u"d"), Item(u"e")};
  list.StoreItems(AppendPosition, more, 2);
  EXPECT_EQ("a b default*^ ", Order(list));
  EXPECT_FALSE(list.Modified());
}

TEST(ItemList, EditOverwritesInPlaceAndSetsModified) {
  ListFixture f(2);
  ItemRecord same = *f.list.Rows().Record(2);
  f.list.StoreItem(2, same);
  EXPECT_EQ("a b default*^ ", f.Order());
  EXPECT_TRUE(f.list.Modified());
}

TEST(ItemList, LoadCases) {
  ItemRecord noMarker = Item(u"z");
  noMarker.marker = 1;
  struct Case {
    const char* name;
    std::vector<ItemRecord> file;
    const char* order;
  } cases[] = {
      {"empty file", {}, "default*^ "},
      {"[X, Y] gains the default row", {Item(u"x"), Item(u"y")}, "x*^ y default "},
      {"[X, default, Y] keeps its order",
       {Item(u"x"), MakeDefaultRecord(), Item(u"y")},
       "x*^ default y "},
      {"a record without the marker is dropped", {Item(u"x"), noMarker}, "x*^ default "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemList fresh;
    fresh.Load(c.file);
    EXPECT_EQ(c.order, Order(fresh));
    EXPECT_FALSE(fresh.Modified());
    // The same records as a settings file.
    MemoryFiles files;
    files.files[kSettings] = std::string(reinterpret_cast<const char*>(c.file.data()),
                                         c.file.size() * sizeof(ItemRecord));
    ItemList fromFile;
    fromFile.LoadFile(files, kSettings);
    EXPECT_EQ(c.order, Order(fromFile));
    EXPECT_FALSE(fromFile.Modified());
  }
  MemoryFiles none;
  ItemList noFile;
  noFile.LoadFile(none, kSettings);
  EXPECT_EQ("default*^ ", Order(noFile));
}

// Memory that counts its allocations.
class CountedMemory : public std::pmr::memory_resource {
 public:
  int allocations = 0;

 private:
  void* do_allocate(size_t bytes, size_t alignment) override {
    ++allocations;
    return std::pmr::new_delete_resource()->allocate(bytes, alignment);
  }
  void do_deallocate(void* p, size_t bytes, size_t alignment) override {
    std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
  }
  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};

TEST(ItemList, LoadFileAllocatesTheRowsOnce) {
  struct Case {
    const char* name;
    std::vector<ItemRecord> file;
    const char* order;
  } cases[] = {
      {"with a catch-all", {Item(u"x"), MakeDefaultRecord(), Item(u"y")}, "x*^ default y "},
      {"gaining the default row", {Item(u"x"), Item(u"y")}, "x*^ y default "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFiles files;
    files.files[kSettings] = std::string(reinterpret_cast<const char*>(c.file.data()),
                                         c.file.size() * sizeof(ItemRecord));
    CountedMemory memory;
    ItemList list(&memory);
    list.LoadFile(files, kSettings);
    EXPECT_EQ(c.order, Order(list));
    // One block for the records, with room for the default row.
    EXPECT_EQ(1, memory.allocations);
  }
  // Loaded onto rows there are already, the records go below them.
  MemoryFiles files;
  ItemRecord y = Item(u"y");
  files.files[kSettings] = std::string(reinterpret_cast<const char*>(&y), sizeof y);
  ItemList list;
  list.Load({Item(u"x")});
  list.LoadFile(files, kSettings);
  EXPECT_EQ("x*^ default y ", Order(list));
}

TEST(ItemList, LoadFileWithoutMemoryLeavesNoRows) {
  RunningOut memory;
  memory.out = true;
  MemoryFiles files;
  ItemRecord x = Item(u"x");
  files.files[kSettings] = std::string(reinterpret_cast<const char*>(&x), sizeof x);
  ItemList list(&memory);
  list.LoadFile(files, kSettings);
  EXPECT_EQ(0, list.Rows().Count());
  EXPECT_FALSE(list.Modified());
}

TEST(ItemList, LoadFromFileIgnoresATrailingFragment) {
  MemoryFiles files;
  ItemRecord x = Item(u"x"), y = Item(u"y");
  std::string bytes(reinterpret_cast<const char*>(&x), sizeof x);
  bytes.append(reinterpret_cast<const char*>(&y), sizeof y);
  bytes.append(500, '\xEF');
  files.files[kSettings] = bytes;
  ItemList read, loaded;
  read.Load(ReadItemFile(files, kSettings));
  loaded.LoadFile(files, kSettings);
  for (const ItemList* fresh : {&read, &loaded}) {
    const ItemRows& rows = fresh->Rows();
    ASSERT_EQ(3, rows.Count());
    EXPECT_EQ("[x],[],[vertical line][off]", Narrow(rows.Text(0)));
    EXPECT_EQ("[y],[],[vertical line][off]", Narrow(rows.Text(1)));
    EXPECT_EQ("default,[vertical line][off]", Narrow(rows.Text(2)));
    EXPECT_FALSE(fresh->Modified());
  }
}

TEST(ItemList, RowBelowTheCatchAllStaysThere) {
  ItemList list;
  list.Load({Item(u"x"), MakeDefaultRecord(), Item(u"y")});
  list.SetStates(2, -1);
  list.MoveUp();
  EXPECT_TRUE(IsCatchAll(*list.Rows().Record(1)));
  EXPECT_FALSE(list.Modified());
  std::vector<ItemRecord> saved = list.RecordsToSave();
  ASSERT_EQ(3u, saved.size());
  EXPECT_EQ(u"y", PatternText(saved[2].processPattern));
}

}  // namespace

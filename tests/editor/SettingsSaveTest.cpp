/*
 * Saves item records through SaveItemFile into files held in memory and checks what is left there.
 * Expected contents come from Bytes, which lays the records end to end just as they are in memory.
 * Failures are set on the MemoryFiles before the save, which must then report its result and leave
 * the old contents alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Items.h"
#include "MemoryFiles.h"
#include "SettingsSave.h"

namespace {

const std::u16string kPath = u"\\program files\\Trundle\\settings.dss";

std::string Bytes(const std::vector<ItemRecord>& records) {
  std::string out;
  for (const ItemRecord& r : records) out.append(reinterpret_cast<const char*>(&r), sizeof r);
  return out;
}

TEST(SettingsSave, WritesRecordsInOrderAndLeavesNoTemporary) {
  MemoryFiles files;
  files.files[kPath] = "old";
  std::vector<ItemRecord> records = {Item(u"x"), MakeDefaultRecord()};
  EXPECT_EQ(SaveResult::Saved, SaveItemFile(files, kPath, records));
  EXPECT_EQ(Bytes(records), files.files[kPath]);
  // A single entry means that nothing but the target is left.
  EXPECT_EQ(1u, files.files.size());
}

// A budget of size_t(-1) never runs out. The budget of 1072 + 100 lets one whole record through
// and cuts the second after 100 bytes.
TEST(SettingsSave, FailuresKeepTheOldFile) {
  struct Case {
    const char* name;
    bool failCreate;
    size_t writeBudget;
    bool failClose;
    bool failReplace;
    SaveResult result;
  } cases[] = {
      {"cannot create", true, static_cast<size_t>(-1), false, false, SaveResult::CreateFailed},
      {"second record cut short", false, 1072 + 100, false, false, SaveResult::WriteFailed},
      {"nothing written", false, 0, false, false, SaveResult::WriteFailed},
      {"close loses data", false, static_cast<size_t>(-1), true, false, SaveResult::WriteFailed},
      {"replace fails", false, static_cast<size_t>(-1), false, true, SaveResult::WriteFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFiles files;
    std::string old = Bytes({Item(u"old"), MakeDefaultRecord()});
    files.files[kPath] = old;
    files.failCreate = c.failCreate;
    files.writeBudget = c.writeBudget;
    files.failClose = c.failClose;
    files.failReplace = c.failReplace;
    EXPECT_EQ(c.result, SaveItemFile(files, kPath, {Item(u"x"), Item(u"y"), MakeDefaultRecord()}));
    EXPECT_EQ(old, files.files[kPath]);
    // Looked up with count, since operator[] would itself add the entry.
    EXPECT_EQ(0u, files.files.count(SaveTemporaryPath(kPath)));
  }
}

TEST(SettingsSave, EmptyListWritesEmptyFile) {
  MemoryFiles files;
  EXPECT_EQ(SaveResult::Saved, SaveItemFile(files, kPath, {}));
  EXPECT_EQ("", files.files[kPath]);
}

}  // namespace

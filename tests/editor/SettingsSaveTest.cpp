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
  files.m_files[kPath] = "old";
  std::vector<ItemRecord> records = {Item(u"x"), MakeDefaultRecord()};
  EXPECT_EQ(SaveResult::Saved, SaveItemFile(files, kPath, records));
  EXPECT_EQ(Bytes(records), files.m_files[kPath]);
  EXPECT_EQ(1u, files.m_files.size());
}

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
    files.m_files[kPath] = old;
    files.m_failCreate = c.failCreate;
    files.m_writeBudget = c.writeBudget;
    files.m_failClose = c.failClose;
    files.m_failReplace = c.failReplace;
    EXPECT_EQ(c.result, SaveItemFile(files, kPath, {Item(u"x"), Item(u"y"), MakeDefaultRecord()}));
    EXPECT_EQ(old, files.m_files[kPath]);
    EXPECT_EQ(0u, files.m_files.count(SaveTemporaryPath(kPath)));
  }
}

TEST(SettingsSave, EmptyListWritesEmptyFile) {
  MemoryFiles files;
  EXPECT_EQ(SaveResult::Saved, SaveItemFile(files, kPath, {}));
  EXPECT_EQ("", files.m_files[kPath]);
}

}  // namespace

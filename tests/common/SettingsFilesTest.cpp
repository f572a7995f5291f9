#include <gtest/gtest.h>

#include <random>

#include "RecordBytes.h"
#include "SettingsFiles.h"
#include "TempFolder.h"

namespace {

// The variant seeds the generator, so a failing case has the same bytes on the next run.
std::string RandomBytes(size_t size, unsigned variant) {
  std::mt19937 random(variant);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Passes every call on and notes the sizes of the writes to the settings file.
class RecordingFiles : public FileAccess {
 public:
  // Only a reference is kept, so the inner access must outlive this object.
  explicit RecordingFiles(FileAccess& inner) : m_inner(inner) {}
  std::vector<size_t> writes;

  bool FindFile(std::u16string_view path, FileStamp* lastWrite) override {
    return m_inner.FindFile(path, lastWrite);
  }
  std::unique_ptr<FileReader> OpenRead(std::u16string_view path) override {
    return m_inner.OpenRead(path);
  }
  std::unique_ptr<FileWriter> OpenWrite(std::u16string_view path) override {
    std::unique_ptr<FileWriter> inner = m_inner.OpenWrite(path);
    if (!inner) return nullptr;
    return std::make_unique<Writer>(std::move(inner), writes);
  }
  bool Replace(std::u16string_view from, std::u16string_view to) override {
    return m_inner.Replace(from, to);
  }
  bool Remove(std::u16string_view path) override { return m_inner.Remove(path); }
  bool MakeFolder(std::u16string_view path) override { return m_inner.MakeFolder(path); }

 private:
  class Writer : public FileWriter {
   public:
    Writer(std::unique_ptr<FileWriter> inner, std::vector<size_t>& writes)
        : m_inner(std::move(inner)), m_writes(writes) {}
    size_t Write(const void* buffer, size_t size) override {
      // The size is noted before the inner write, so empty and failed writes are listed too.
      m_writes.push_back(size);
      return m_inner->Write(buffer, size);
    }
    bool Close() override { return m_inner->Close(); }

   private:
    std::unique_ptr<FileWriter> m_inner;
    std::vector<size_t>& m_writes;
  };
  FileAccess& m_inner;
};

constexpr std::u16string_view kSettingsPath = u"\\user\\Trundle\\settings.dss";
constexpr std::u16string_view kTemplatePath = u"\\program files\\Trundle\\settings.ins";

void EnsureSettingsFile(FileAccess& files) {
  EnsureSettingsFile(files, kSettingsPath, kTemplatePath);
}

class SettingsFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_temp.MakeFolder(u"\\program files\\Trundle");
    m_temp.MakeFolder(u"\\user\\Trundle");
  }
  TempFolder m_temp;
};

}  // namespace

// A record is 1072 bytes, and a partial one at the end is dropped: 3 * 1072 + 100 bytes give three
// records, and 4 * 1072 - 1 also give three.
TEST_F(SettingsFilesTest, ReadItemFileTakesWholeRecordsOnly) {
  const struct {
    size_t size;
    size_t records;
  } cases[] = {
      {0, 0},
      {1071, 0},
      {1072, 1},
      {1073, 1},
      {2 * 1072, 2},
      {3 * 1072 + 100, 3},
      {4 * 1072 - 1, 3},
      // Files that take several of the reader's steps.
      {64 * 1072, 64},
      {64 * 1072 + 1, 64},
      {192 * 1072 - 5, 191},
      {9000 * 1072 + 700, 9000},
  };
  for (const auto& c : cases) {
    const std::string bytes = RandomBytes(c.size, static_cast<unsigned>(c.size));
    m_temp.Write(u"\\items.dss", bytes);
    const std::vector<ItemRecord> records = ReadItemFile(m_temp.files(), u"\\items.dss");
    ASSERT_EQ(c.records, records.size()) << c.size << " bytes";
    EXPECT_EQ(bytes.substr(0, c.records * kItemRecordSize), RecordBytes(records))
        << c.size << " bytes";
  }
}

TEST_F(SettingsFilesTest, ReadItemFileOfMissingFileIsEmpty) {
  EXPECT_TRUE(ReadItemFile(m_temp.files(), u"\\missing.dss").empty());
  EXPECT_TRUE(ReadItemFile(m_temp.files(), u"\\no folder\\settings.dss").empty());
}

// The expected sizes are those of a copy that ends with the first piece shorter than 100 bytes and
// writes that piece too. So 200 bytes take 100, 100 and 0, and an empty template still takes one
// write of 0.
TEST_F(SettingsFilesTest, TemplateIsCopiedInHundredByteSteps) {
  const struct {
    size_t size;
    std::vector<size_t> writes;
  } cases[] = {
      {250, {100, 100, 50}},
      {200, {100, 100, 0}},
      {100, {100, 0}},
      {50, {50}},
      {0, {0}},
      {1072, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 72}},
  };
  for (const auto& c : cases) {
    const std::string bytes = RandomBytes(c.size, 7);
    // The previous case's settings file has to go, since an existing one is kept and nothing would
    // be copied.
    m_temp.files().Remove(kSettingsPath);
    m_temp.Write(kTemplatePath, bytes);
    RecordingFiles files(m_temp.files());
    EnsureSettingsFile(files);
    EXPECT_EQ(bytes, m_temp.Read(kSettingsPath)) << c.size << "-byte template";
    EXPECT_EQ(c.writes, files.writes) << c.size << "-byte template";
  }
}

TEST_F(SettingsFilesTest, SecondCallChangesNothing) {
  const std::string original = RandomBytes(250, 1);
  m_temp.Write(kTemplatePath, original);
  EnsureSettingsFile(m_temp.files());
  ASSERT_EQ(original, m_temp.Read(kSettingsPath));

  // A fixed time replaces the moment of writing, so a rewrite just afterwards cannot end up with
  // the same stamp by chance.
  m_temp.SetWriteTime(kSettingsPath, 978307200);
  FileStamp before;
  ASSERT_TRUE(m_temp.files().FindFile(kSettingsPath, &before));
  // The template now differs from the settings file, so a second copy would show in the contents
  // as well.
  m_temp.Write(kTemplatePath, RandomBytes(300, 2));
  RecordingFiles files(m_temp.files());
  EnsureSettingsFile(files);
  EXPECT_EQ(original, m_temp.Read(kSettingsPath));
  EXPECT_TRUE(files.writes.empty());
  FileStamp after;
  ASSERT_TRUE(m_temp.files().FindFile(kSettingsPath, &after));
  EXPECT_EQ(before, after) << "settings file was touched";
}

// Being there is what counts, not the size: an empty file is not filled from the template.
TEST_F(SettingsFilesTest, ExistingSettingsFileIsKeptEvenWhenEmpty) {
  m_temp.Write(kSettingsPath, std::string());
  m_temp.Write(kTemplatePath, RandomBytes(1072, 3));
  EnsureSettingsFile(m_temp.files());
  EXPECT_EQ("", m_temp.Read(kSettingsPath));
}

// The settings file is created even with nothing to copy, but the template is not.
TEST_F(SettingsFilesTest, BothMissingLeaveAnEmptySettingsFile) {
  EnsureSettingsFile(m_temp.files());
  ASSERT_TRUE(m_temp.Exists(kSettingsPath));
  EXPECT_EQ("", m_temp.Read(kSettingsPath));
  EXPECT_FALSE(m_temp.Exists(kTemplatePath));
}

// This uses TEST rather than the fixture, so SetUp has not made the folder.
TEST(SettingsFiles, MissingFolderCreatesNothing) {
  TempFolder temp;
  EnsureSettingsFile(temp.files());
  EXPECT_FALSE(temp.Exists(kSettingsPath));
  EXPECT_TRUE(ReadItemFile(temp.files(), kSettingsPath).empty());
}

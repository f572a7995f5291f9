#include <gtest/gtest.h>

#include <random>

#include "RecordBytes.h"
#include "SettingsFiles.h"
#include "TempFolder.h"

namespace {

std::string RandomBytes(size_t size, unsigned variant) {
  std::mt19937 random(variant);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Passes every call on and notes the sizes of the writes to the settings file.
class RecordingFiles : public FileAccess {
 public:
  explicit RecordingFiles(FileAccess& inner) : inner_(inner) {}
  std::vector<size_t> writes;

  bool FindFile(std::u16string_view path, FileStamp* lastWrite) override {
    return inner_.FindFile(path, lastWrite);
  }
  std::unique_ptr<FileReader> OpenRead(std::u16string_view path) override {
    return inner_.OpenRead(path);
  }
  std::unique_ptr<FileWriter> OpenWrite(std::u16string_view path) override {
    std::unique_ptr<FileWriter> inner = inner_.OpenWrite(path);
    if (!inner) return nullptr;
    return std::make_unique<Writer>(std::move(inner), writes);
  }
  bool Replace(std::u16string_view from, std::u16string_view to) override {
    return inner_.Replace(from, to);
  }
  bool Remove(std::u16string_view path) override { return inner_.Remove(path); }

 private:
  class Writer : public FileWriter {
   public:
    Writer(std::unique_ptr<FileWriter> inner, std::vector<size_t>& writes)
        : inner_(std::move(inner)), writes_(writes) {}
    size_t Write(const void* buffer, size_t size) override {
      writes_.push_back(size);
      return inner_->Write(buffer, size);
    }
    bool Close() override { return inner_->Close(); }

   private:
    std::unique_ptr<FileWriter> inner_;
    std::vector<size_t>& writes_;
  };
  FileAccess& inner_;
};

class SettingsFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { temp.MakeFolder(u"\\program files\\Trundle"); }
  TempFolder temp;
};

}  // namespace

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
    temp.Write(u"\\items.dss", bytes);
    const std::vector<ItemRecord> records = ReadItemFile(temp.files(), u"\\items.dss");
    ASSERT_EQ(c.records, records.size()) << c.size << " bytes";
    EXPECT_EQ(bytes.substr(0, c.records * kItemRecordSize), RecordBytes(records))
        << c.size << " bytes";
  }
}

TEST_F(SettingsFilesTest, ReadItemFileOfMissingFileIsEmpty) {
  EXPECT_TRUE(ReadItemFile(temp.files(), u"\\missing.dss").empty());
  EXPECT_TRUE(ReadItemFile(temp.files(), u"\\no folder\\settings.dss").empty());
}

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
    temp.files().Remove(kSettingsPath);
    temp.Write(kTemplatePath, bytes);
    RecordingFiles files(temp.files());
    EnsureSettingsFile(files);
    EXPECT_EQ(bytes, temp.Read(kSettingsPath)) << c.size << "-byte template";
    EXPECT_EQ(c.writes, files.writes) << c.size << "-byte template";
  }
}

TEST_F(SettingsFilesTest, SecondCallChangesNothing) {
  const std::string original = RandomBytes(250, 1);
  temp.Write(kTemplatePath, original);
  EnsureSettingsFile(temp.files());
  ASSERT_EQ(original, temp.Read(kSettingsPath));

  temp.SetWriteTime(kSettingsPath, 978307200);
  FileStamp before;
  ASSERT_TRUE(temp.files().FindFile(kSettingsPath, &before));
  temp.Write(kTemplatePath, RandomBytes(300, 2));
  RecordingFiles files(temp.files());
  EnsureSettingsFile(files);
  EXPECT_EQ(original, temp.Read(kSettingsPath));
  EXPECT_TRUE(files.writes.empty());
  FileStamp after;
  ASSERT_TRUE(temp.files().FindFile(kSettingsPath, &after));
  EXPECT_EQ(before, after) << "settings file was touched";
}

TEST_F(SettingsFilesTest, ExistingSettingsFileIsKeptEvenWhenEmpty) {
  temp.Write(kSettingsPath, std::string());
  temp.Write(kTemplatePath, RandomBytes(1072, 3));
  EnsureSettingsFile(temp.files());
  EXPECT_EQ("", temp.Read(kSettingsPath));
}

TEST_F(SettingsFilesTest, BothMissingLeaveAnEmptySettingsFile) {
  EnsureSettingsFile(temp.files());
  ASSERT_TRUE(temp.Exists(kSettingsPath));
  EXPECT_EQ("", temp.Read(kSettingsPath));
  EXPECT_FALSE(temp.Exists(kTemplatePath));
}

TEST(SettingsFiles, MissingFolderCreatesNothing) {
  TempFolder temp;
  EnsureSettingsFile(temp.files());
  EXPECT_FALSE(temp.Exists(kSettingsPath));
  EXPECT_TRUE(ReadItemFile(temp.files(), kSettingsPath).empty());
}

// The configuration core through the Windows build on the fixed root-relative
// paths: "\program files\Trundle\..." on drive C.
#include <windows.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Configuration.h"
#include "FileBytes_win.h"
#include "LowerCaseCases.h"
#include "RecordBytes.h"
#include "SettingsFiles.h"
#include "TrundleNames.h"

namespace {

constexpr const wchar_t* kFolder = kInstallFolderOnC;
const wchar_t kSettings[] = L"C:\\program files\\Trundle\\settings.dss";
const wchar_t kTemplate[] = L"C:\\program files\\Trundle\\settings.ins";

void WriteAll(const std::wstring& path, const std::string& bytes) {
  ASSERT_TRUE(WriteFileBytes(path, bytes)) << "cannot write the test file";
}

void SetWriteTime(const std::wstring& path, DWORD low, DWORD high) {
  const HANDLE file =
      CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  const FILETIME time = {low, high};
  SetFileTime(file, nullptr, nullptr, &time);
  CloseHandle(file);
}

std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

// Keeps whatever the Trundle folder held and puts it back afterwards.
class ConfigurationWine : public ::testing::Test {
 protected:
  void SetUp() override {
    // Root-relative paths resolve on the current drive.
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\"));
    CreateDirectoryW(L"C:\\program files", nullptr);
    m_createdFolder = CreateDirectoryW(kFolder, nullptr) != FALSE;
    m_savedSettings = ReadFileBytes(kSettings);
    m_savedTemplate = ReadFileBytes(kTemplate);
    DeleteFileW(kSettings);
    DeleteFileW(kTemplate);

    wchar_t module[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
    ASSERT_GT(length, 0u);
    m_modulePath.assign(module, length);
    m_exclusionFile = m_modulePath.substr(0, m_modulePath.rfind(L'\\')) + L"\\no_process.txt";
    DeleteFileW(m_exclusionFile.c_str());
  }

  void TearDown() override {
    DeleteFileW(m_exclusionFile.c_str());
    DeleteFileW(kSettings);
    DeleteFileW(kTemplate);
    if (m_savedSettings) WriteAll(kSettings, *m_savedSettings);
    if (m_savedTemplate) WriteAll(kTemplate, *m_savedTemplate);
    if (m_createdFolder) RemoveDirectoryW(kFolder);
  }

  std::wstring m_modulePath;
  std::wstring m_exclusionFile;

 private:
  bool m_createdFolder = false;
  std::optional<std::string> m_savedSettings;
  std::optional<std::string> m_savedTemplate;
};

}  // namespace

TEST_F(ConfigurationWine, TemplateSettingsExclusionsAndMatching) {
  const std::string templateBytes =
      RecordBytes({Item(u"calc", u"", RotationAction::Keypress),
                   Item(u"", u"", RotationAction::PageVertical), Item(u"calc", u"Memo")}) +
      std::string(100, '\x5A');
  WriteAll(kTemplate, templateBytes);
  // UTF-16 with its byte-order mark, CR LF lines.
  const std::u16string exclusionText = u"\xFEFF# not this\r\n\r\nTMAIL\r\nx";
  WriteAll(m_exclusionFile, std::string(reinterpret_cast<const char*>(exclusionText.data()),
                                        exclusionText.size() * 2));

  EnsureSettingsFile(PlatformFiles());
  EXPECT_EQ(templateBytes, ReadFileBytes(kSettings).value_or("<missing>"));

  Configuration config;
  LoadConfiguration(config, PlatformFiles(), U16(m_modulePath));
  EXPECT_EQ(U16(m_exclusionFile), config.exclusionPath);
  EXPECT_EQ(ExclusionList({u"tmail"}), config.exclusions);
  WIN32_FILE_ATTRIBUTE_DATA info;
  ASSERT_TRUE(GetFileAttributesExW(m_exclusionFile.c_str(), GetFileExInfoStandard, &info));
  EXPECT_EQ(FileStamp({info.ftLastWriteTime.dwLowDateTime, info.ftLastWriteTime.dwHighDateTime}),
            config.exclusionStamp);
  ASSERT_EQ(3u, config.items.size()) << "a catch-all is in the file: no default appended";
  EXPECT_EQ(templateBytes.substr(0, 3 * kItemRecordSize), RecordBytes(config.items));

  const struct {
    const char16_t* path;
    const char16_t* title;
    int item;
    bool isManila;
  } cases[] = {
      {u"C:\\Windows\\CALC.EXE", u"Memo", 0, false},
      {u"C:\\Windows\\notepad.exe", u"Memo", 1, false},
      {u"\\Windows\\TMail.exe", u"Inbox", -1, false},
      {u"C:\\Windows\\Manila.exe", u"", 1, true},
  };
  for (const auto& c : cases) {
    const WindowMatch result = MatchWindow(config, c.path, c.title);
    const int chosen = result.item ? static_cast<int>(result.item - config.items.data()) : -1;
    EXPECT_EQ(c.item, chosen) << reinterpret_cast<const wchar_t*>(c.path);
    EXPECT_EQ(c.isManila, result.isManila) << reinterpret_cast<const wchar_t*>(c.path);
  }

  EXPECT_FALSE(ExclusionFileChanged(config, PlatformFiles()));
  SetWriteTime(m_exclusionFile, info.ftLastWriteTime.dwLowDateTime + 10000000,
               info.ftLastWriteTime.dwHighDateTime);
  EXPECT_TRUE(ExclusionFileChanged(config, PlatformFiles())) << "after rewrite";
  ASSERT_TRUE(DeleteFileW(m_exclusionFile.c_str()));
  EXPECT_TRUE(ExclusionFileChanged(config, PlatformFiles())) << "after delete";

  FreeConfiguration(config);
  EXPECT_TRUE(config.items.empty());
  EXPECT_TRUE(config.exclusions.empty());
}

TEST_F(ConfigurationWine, SecondEnsureKeepsTheSettingsFile) {
  WriteAll(kTemplate, std::string(250, '\x11'));
  EnsureSettingsFile(PlatformFiles());
  ASSERT_EQ(std::string(250, '\x11'), ReadFileBytes(kSettings).value_or("<missing>"));
  WriteAll(kTemplate, std::string(300, '\x22'));
  EnsureSettingsFile(PlatformFiles());
  EXPECT_EQ(std::string(250, '\x11'), ReadFileBytes(kSettings).value_or("<missing>"));
}

TEST_F(ConfigurationWine, BothMissingLeaveAnEmptySettingsFileAndTheDefault) {
  Configuration config;
  LoadConfiguration(config, PlatformFiles(), U16(m_modulePath));
  EXPECT_EQ("", ReadFileBytes(kSettings).value_or("<missing>"));
  EXPECT_TRUE(config.exclusions.empty());
  EXPECT_EQ(FileStamp(), config.exclusionStamp);
  EXPECT_FALSE(ExclusionFileChanged(config, PlatformFiles()));
  ASSERT_EQ(1u, config.items.size());
  EXPECT_TRUE(SameBytes(MakeDefaultRecord(), config.items[0]));
}

TEST(TextCaseWine, SameMappingAsNative) {
  for (const LowerCaseCase& c : kLowerCaseCases) {
    EXPECT_EQ(c.lower, ToLowerUnit(c.unit)) << std::hex << static_cast<unsigned>(c.unit);
  }
  EXPECT_EQ(kLowerCasePlaneHash, LowerCasePlaneHash());
}

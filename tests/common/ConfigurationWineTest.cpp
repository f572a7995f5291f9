// The configuration core through the Windows build on the paths of this
// program and of the user it runs as.
#include <windows.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Configuration.h"
#include "FileBytes_win.h"
#include "LowerCaseCases.h"
#include "RecordBytes.h"
#include "SettingsFiles.h"
#include "TrundlePaths_win.h"
#include "UserFiles.h"

namespace {

// ASSERT_TRUE returns only from this helper, so the calling test records a failure and still runs
// on.
void WriteAll(const std::wstring& path, const std::string& bytes) {
  ASSERT_TRUE(WriteFileBytes(path, bytes)) << "cannot write the test file";
}

void SetWriteTime(const std::wstring& path, DWORD low, DWORD high) {
  // FILE_WRITE_ATTRIBUTES is enough to change times, and the null arguments to SetFileTime leave
  // the creation and access times as they are.
  const HANDLE file =
      CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  const FILETIME time = {low, high};
  SetFileTime(file, nullptr, nullptr, &time);
  CloseHandle(file);
}

std::wstring W(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// This program's folder stands for the install folder; the user's files are
// the real ones of the user the tests run as, kept and put back afterwards.
class ConfigurationWine : public ::testing::Test {
 protected:
  void SetUp() override {
    m_settings = W(m_paths.settingsFile());
    m_exclusionFile = W(m_paths.exclusionFile());
    m_template = W(m_paths.templateFile());
    m_installedExclusions = W(m_paths.installedExclusionFile());
    m_savedSettings = ReadFileBytes(m_settings);
    m_savedExclusions = ReadFileBytes(m_exclusionFile);
    for (const std::wstring& path :
         {m_settings, m_exclusionFile, m_template, m_installedExclusions})
      DeleteFileW(path.c_str());
  }

  void TearDown() override {
    for (const std::wstring& path :
         {m_settings, m_exclusionFile, m_template, m_installedExclusions})
      DeleteFileW(path.c_str());
    if (m_savedSettings) WriteAll(m_settings, *m_savedSettings);
    if (m_savedExclusions) WriteAll(m_exclusionFile, *m_savedExclusions);
  }

  const TrundlePaths& m_paths = ThisProgramPaths();
  std::wstring m_settings, m_exclusionFile, m_template, m_installedExclusions;

 private:
  std::optional<std::string> m_savedSettings;
  std::optional<std::string> m_savedExclusions;
};

}  // namespace

TEST_F(ConfigurationWine, TemplateSettingsExclusionsAndMatching) {
  const std::string templateBytes =
      RecordBytes({Item(u"calc", u"", RotationAction::Keypress),
                   Item(u"", u"", RotationAction::PageVertical), Item(u"calc", u"Memo")}) +
      std::string(100, '\x5A');
  WriteAll(m_template, templateBytes);
  // UTF-16 with its byte-order mark, CR LF lines.
  const std::u16string exclusionText = u"\xFEFF# not this\r\n\r\nTMAIL\r\nx";
  const std::string exclusionBytes(reinterpret_cast<const char*>(exclusionText.data()),
                                   exclusionText.size() * 2);
  WriteAll(m_installedExclusions, exclusionBytes);

  EnsureUserFiles(PlatformFiles(), m_paths);
  EXPECT_EQ(templateBytes, ReadFileBytes(m_settings).value_or("<missing>"));
  EXPECT_EQ(exclusionBytes, ReadFileBytes(m_exclusionFile).value_or("<missing>"));

  Configuration config;
  LoadConfiguration(config, PlatformFiles(), m_paths);
  EXPECT_EQ(m_paths.exclusionFile(), config.exclusionPath);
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
  WriteAll(m_template, std::string(250, '\x11'));
  EnsureUserFiles(PlatformFiles(), m_paths);
  ASSERT_EQ(std::string(250, '\x11'), ReadFileBytes(m_settings).value_or("<missing>"));
  WriteAll(m_template, std::string(300, '\x22'));
  EnsureUserFiles(PlatformFiles(), m_paths);
  EXPECT_EQ(std::string(250, '\x11'), ReadFileBytes(m_settings).value_or("<missing>"));
}

TEST_F(ConfigurationWine, BothMissingLeaveAnEmptySettingsFileAndTheDefault) {
  Configuration config;
  LoadConfiguration(config, PlatformFiles(), m_paths);
  EXPECT_EQ("", ReadFileBytes(m_settings).value_or("<missing>"));
  EXPECT_TRUE(config.exclusions.empty());
  EXPECT_EQ(FileStamp(), config.exclusionStamp);
  EXPECT_FALSE(ExclusionFileChanged(config, PlatformFiles()));
  ASSERT_EQ(1u, config.items.size());
  EXPECT_TRUE(SameBytes(MakeDefaultRecord(), config.items[0]));
}

TEST(ThisProgramPathsWine, TheProgramsFolderAndTheUsersKnownFolders) {
  wchar_t module[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
  ASSERT_GT(length, 0u);
  const std::wstring program(module, length);
  const TrundlePaths& paths = ThisProgramPaths();
  EXPECT_EQ(program.substr(0, program.rfind(L'\\')), W(paths.installFolder()));
  wchar_t roaming[MAX_PATH] = L"", local[MAX_PATH] = L"";
  ASSERT_TRUE(GetEnvironmentVariableW(L"APPDATA", roaming, MAX_PATH));
  ASSERT_TRUE(GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH));
  EXPECT_EQ(std::wstring(roaming) + L"\\Trundle\\settings.dss", W(paths.settingsFile()));
  EXPECT_EQ(std::wstring(local) + L"\\Trundle\\TrundleAgent.log", W(paths.logFile()));
  EXPECT_EQ(&paths, &ThisProgramPaths()) << "asked once";
}

// The table names the unit that differs. The hash covers all 65536 units but cannot tell which one
// changed.
TEST(TextCaseWine, SameMappingAsNative) {
  for (const LowerCaseCase& c : kLowerCaseCases) {
    EXPECT_EQ(c.lower, ToLowerUnit(c.unit)) << std::hex << static_cast<unsigned>(c.unit);
  }
  EXPECT_EQ(kLowerCasePlaneHash, LowerCasePlaneHash());
}

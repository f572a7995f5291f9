#include <gtest/gtest.h>

#include "MemoryFiles.h"
#include "SettingsFiles.h"
#include "TempFolder.h"
#include "TrundlePaths.h"
#include "UserFiles.h"
#include "Utf.h"

namespace {

constexpr char16_t kAgent[] = u"C:\\Program Files\\Trundle\\TrundleAgent.exe";
constexpr char16_t kRoaming[] = u"C:\\users\\ann\\AppData\\Roaming";
constexpr char16_t kLocal[] = u"C:\\users\\ann\\AppData\\Local";

std::string U8(std::u16string_view text) { return Utf16ToUtf8(text); }

}  // namespace

TEST(TrundlePaths, EachFileInItsFolder) {
  const TrundlePaths paths(kAgent, kRoaming, kLocal);
  const struct {
    const char* what;
    std::u16string got;
    std::u16string_view expected;
  } cases[] = {
      {"install folder", paths.installFolder(), u"C:\\Program Files\\Trundle"},
      {"user folder", paths.userFolder(), u"C:\\users\\ann\\AppData\\Roaming\\Trundle"},
      {"log folder", paths.logFolder(), u"C:\\users\\ann\\AppData\\Local\\Trundle"},
      {"settings", paths.settingsFile(),
       u"C:\\users\\ann\\AppData\\Roaming\\Trundle\\settings.dss"},
      {"exclusions", paths.exclusionFile(),
       u"C:\\users\\ann\\AppData\\Roaming\\Trundle\\no_process.txt"},
      {"log", paths.logFile(), u"C:\\users\\ann\\AppData\\Local\\Trundle\\TrundleAgent.log"},
      {"previous log", paths.previousLogFile(),
       u"C:\\users\\ann\\AppData\\Local\\Trundle\\TrundleAgent.log.1"},
      {"template", paths.templateFile(), u"C:\\Program Files\\Trundle\\settings.ins"},
      {"installed settings", paths.installedSettingsFile(),
       u"C:\\Program Files\\Trundle\\settings.dss"},
      {"installed exclusions", paths.installedExclusionFile(),
       u"C:\\Program Files\\Trundle\\no_process.txt"},
      {"engine", paths.engineFile(), u"C:\\Program Files\\Trundle\\TrundleAgent.dll"},
      {"editor", paths.editorFile(), u"C:\\Program Files\\Trundle\\TrundleSettings.exe"},
  };
  for (const auto& c : cases) EXPECT_EQ(U8(c.expected), U8(c.got)) << c.what;
}

TEST(TrundlePaths, FoldersGivenEitherWay) {
  const struct {
    std::u16string_view program, roaming, local;
    std::u16string_view install, settings, log, editor;
  } cases[] = {
      // A closing backslash on the data folders changes nothing.
      {kAgent, u"C:\\users\\ann\\AppData\\Roaming\\", u"D:\\", u"C:\\Program Files\\Trundle",
       u"C:\\users\\ann\\AppData\\Roaming\\Trundle\\settings.dss", u"D:\\Trundle\\TrundleAgent.log",
       u"C:\\Program Files\\Trundle\\TrundleSettings.exe"},
      // Unknown data folders: no user files.
      {kAgent, u"", u"", u"C:\\Program Files\\Trundle", u"", u"",
       u"C:\\Program Files\\Trundle\\TrundleSettings.exe"},
      // The program's folder is its own, whatever drive or separator.
      {u"Z:\\build\\agent\\TrundleAgent.exe", kRoaming, kLocal, u"Z:\\build\\agent",
       u"C:\\users\\ann\\AppData\\Roaming\\Trundle\\settings.dss",
       u"C:\\users\\ann\\AppData\\Local\\Trundle\\TrundleAgent.log",
       u"Z:\\build\\agent\\TrundleSettings.exe"},
      {u"/opt/trundle/trundlerules", u"", u"", u"/opt/trundle", u"", u"",
       u"/opt/trundle/TrundleSettings.exe"},
      {u"\\agent.exe", kRoaming, kLocal, u"",
       u"C:\\users\\ann\\AppData\\Roaming\\Trundle\\settings.dss",
       u"C:\\users\\ann\\AppData\\Local\\Trundle\\TrundleAgent.log", u"\\TrundleSettings.exe"},
      // A bare name has no folder: the installed files are bare names.
      {u"TrundleAgent.exe", kRoaming, kLocal, u"",
       u"C:\\users\\ann\\AppData\\Roaming\\Trundle\\settings.dss",
       u"C:\\users\\ann\\AppData\\Local\\Trundle\\TrundleAgent.log", u"TrundleSettings.exe"},
  };
  for (const auto& c : cases) {
    const TrundlePaths paths(c.program, c.roaming, c.local);
    EXPECT_EQ(U8(c.install), U8(paths.installFolder())) << U8(c.program);
    EXPECT_EQ(U8(c.settings), U8(paths.settingsFile())) << U8(c.program);
    EXPECT_EQ(U8(c.log), U8(paths.logFile())) << U8(c.program);
    EXPECT_EQ(U8(c.editor), U8(paths.editorFile())) << U8(c.program);
  }
}

TEST(UserFilesPlan, SeedsWhatTheUserLacks) {
  using S = SettingsSeed;
  const struct {
    bool settings, installedSettings, exclusions, installedExclusions;
    S seed;
    bool copyExclusions;
  } cases[] = {
      // First start after an install of this version: template and default.
      {false, false, false, true, S::Template, true},
      // First start after an upgrade from a version that kept the rules in
      // the install folder: those rules.
      {false, true, false, true, S::InstalledSettings, true},
      // The user's own files are never replaced.
      {true, true, true, true, S::None, false},
      {true, false, false, true, S::None, true},
      {false, true, true, true, S::InstalledSettings, false},
      // Nothing installed to copy.
      {false, false, false, false, S::Template, false},
      {true, false, false, false, S::None, false},
  };
  for (const auto& c : cases) {
    const UserFilesPlan plan =
        PlanUserFiles({c.settings, c.installedSettings, c.exclusions, c.installedExclusions});
    const std::string where = std::to_string(&c - cases);
    EXPECT_EQ(c.seed, plan.settings) << "case " << where;
    EXPECT_EQ(c.copyExclusions, plan.copyExclusions) << "case " << where;
  }
}

namespace {

constexpr char16_t kInstall[] = u"\\Program Files\\Trundle";
constexpr char16_t kProgram[] = u"\\Program Files\\Trundle\\TrundleSettings.exe";
constexpr char16_t kUserRoaming[] = u"\\Users\\ann\\Roaming";
constexpr char16_t kUserLocal[] = u"\\Users\\ann\\Local";

std::string Bytes(size_t size, char seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7);
  return bytes;
}

class UserFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_temp.MakeFolder(kInstall);
    m_temp.MakeFolder(kUserRoaming);
    m_temp.MakeFolder(kUserLocal);
  }
  TempFolder m_temp;
  const TrundlePaths m_paths{kProgram, kUserRoaming, kUserLocal};
};

}  // namespace

TEST_F(UserFilesTest, FirstStartTakesTheEarlierRulesByteForByte) {
  // An earlier version's rules with a trailing fragment: every byte goes.
  const std::string earlier = Bytes(3 * 1072 + 100, 1);
  const std::string exclusions = "# default\nexplorer.exe\n";
  m_temp.Write(m_paths.installedSettingsFile(), earlier);
  m_temp.Write(m_paths.templateFile(), Bytes(1072, 2));
  m_temp.Write(m_paths.installedExclusionFile(), exclusions);

  EnsureUserFiles(m_temp.files(), m_paths);
  EXPECT_TRUE(m_temp.Exists(m_paths.logFolder()));
  EXPECT_EQ(earlier, m_temp.Read(m_paths.settingsFile()));
  EXPECT_EQ(exclusions, m_temp.Read(m_paths.exclusionFile()));
  EXPECT_EQ(earlier, m_temp.Read(m_paths.installedSettingsFile())) << "the install folder's copy";
}

TEST_F(UserFilesTest, WithoutEarlierRulesTheTemplate) {
  const std::string templateBytes = Bytes(250, 3);
  m_temp.Write(m_paths.templateFile(), templateBytes);
  EnsureUserFiles(m_temp.files(), m_paths);
  EXPECT_EQ(templateBytes, m_temp.Read(m_paths.settingsFile()));
  EXPECT_FALSE(m_temp.Exists(m_paths.exclusionFile())) << "nothing installed to copy";
}

TEST_F(UserFilesTest, UsersFilesAreNeverOverwritten) {
  m_temp.Write(m_paths.installedSettingsFile(), Bytes(1072, 4));
  m_temp.Write(m_paths.templateFile(), Bytes(1072, 5));
  m_temp.Write(m_paths.installedExclusionFile(), "calc\n");
  m_temp.MakeFolder(m_paths.userFolder());
  m_temp.Write(m_paths.settingsFile(), std::string());
  m_temp.Write(m_paths.exclusionFile(), "mine\n");
  m_temp.SetWriteTime(m_paths.settingsFile(), 978307200);
  FileStamp before;
  ASSERT_TRUE(m_temp.files().FindFile(m_paths.settingsFile(), &before));

  EnsureUserFiles(m_temp.files(), m_paths);
  EXPECT_EQ("", m_temp.Read(m_paths.settingsFile()));
  EXPECT_EQ("mine\n", m_temp.Read(m_paths.exclusionFile()));
  FileStamp after;
  ASSERT_TRUE(m_temp.files().FindFile(m_paths.settingsFile(), &after));
  EXPECT_EQ(before, after) << "the user's settings file was touched";
}

TEST_F(UserFilesTest, NothingWrittenInTheInstallFolder) {
  MemoryFiles files;
  files.files[m_paths.templateFile()] = Bytes(1072, 6);
  files.files[m_paths.installedExclusionFile()] = "calc\n";
  EnsureUserFiles(files, m_paths);
  EXPECT_EQ((std::vector<std::u16string>{m_paths.userFolder(), m_paths.logFolder()}),
            files.madeFolders);
  for (const auto& [path, bytes] : files.files) {
    const bool installed = path.rfind(kInstall, 0) == 0;
    const bool created = path == m_paths.settingsFile() || path == m_paths.exclusionFile();
    EXPECT_TRUE(installed != created) << U8(path);
  }
  EXPECT_EQ(4u, files.files.size());
}

TEST_F(UserFilesTest, UnknownUserFoldersMakeNothing) {
  MemoryFiles files;
  files.files[m_paths.templateFile()] = Bytes(1072, 7);
  EnsureUserFiles(files, TrundlePaths(kProgram, u"", u""));
  EXPECT_TRUE(files.madeFolders.empty());
  EXPECT_EQ(1u, files.files.size());
}

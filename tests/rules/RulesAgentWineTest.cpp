// trundlerules.exe installed beside the agent under Wine: a loaded text
// changes what the running agent does, a faulty one changes nothing, and the
// Windows build's text round trip keeps every byte.
#include <string>

#include "AgentFixture_win.h"
#include "RuleRecords.h"

namespace {

const std::wstring kRulesExe = kInstallDir + L"\\trundlerules.exe";
const std::wstring kSettings = UserSettingsFile();

std::wstring TempPath(const wchar_t* name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + name;
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The tool is on the install list: the fixture installs it beside the agent.
class RulesAgentTest : public AgentTest {
 protected:
  // Runs the installed tool; its exit code, and what it printed in output.
  long RunRules(const std::wstring& arguments, std::string* output) {
    OwnedProcess tool;
    if (!tool.Start(L"\"" + kRulesExe + L"\" " + arguments, nullptr, true)) return -1;
    const long code = tool.Wait(20000);
    *output = tool.ReadOutput();
    return code;
  }

  // A few of the agent's ticks with the window in front.
  static void SomeTicks(HWND window) {
    WaitUntil(
        [&] {
          if (GetForegroundWindow() != window) SetForegroundWindow(window);
          return false;
        },
        1500);
  }
};

TEST_F(RulesAgentTest, LoadedTextChangesWhatTheRunningAgentDoes) {
  OwnedProcess agent, notepad;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  // The template's notepad item scrolls by lines.
  Turn(1);
  ASSERT_TRUE(WaitUntil([&] { return FirstLine(pad) == 1; })) << FirstLine(pad);
  const unsigned opens = ReadSensor().opens;

  const std::wstring text = TempPath(L"trundle-pages.toml");
  const std::string rules =
      "# notepad by pages\n[[rule]]\nprocess = \"notepad\"\nrotation = "
      "\"PageVertical\"\n\n[[rule]]\n";
  WriteFile8(text, rules.data(), rules.size());
  std::string output;
  ASSERT_EQ(0, RunRules(L"load \"" + text + L"\"", &output)) << output;
  const std::string settings(kSettings.begin(), kSettings.end());
  EXPECT_NE(std::string::npos,
            output.find("wrote 2 rules to " + settings + "; the agent reloads them"))
      << output;
  ItemRecord pages = Item(u"notepad", u"", RotationAction::PageVertical, TouchMode::AlwaysOff);
  EXPECT_EQ(RecordBytes({pages, MakeDefaultRecord()}), ReadFileBytes(kSettings).value_or(""));
  EXPECT_FALSE(Exists(kSettings + L".new"));

  ASSERT_TRUE(WaitUntil(
      [&] {
        if (GetForegroundWindow() != pad) SetForegroundWindow(pad);
        return ReadSensor().opens > opens;
      },
      10000))
      << "not hooked again after the reload: " << Describe(pad);
  // The open is counted before the modes are set and the focus is back.
  ASSERT_TRUE(WaitArmed(pad)) << Describe(pad);
  Turn(1);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) > 6; })) << FirstLine(pad);
}

TEST_F(RulesAgentTest, OnlyALoadIntoTheAgentsOwnSettingsTellsItToReload) {
  OwnedProcess agent, notepad;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  const std::string before = ReadFileBytes(kSettings).value_or("");
  const unsigned opens = ReadSensor().opens;

  const std::wstring text = TempPath(L"trundle-pages.toml");
  const std::string rules =
      "[[rule]]\nprocess = \"notepad\"\nrotation = \"PageVertical\"\n[[rule]]\n";
  WriteFile8(text, rules.data(), rules.size());
  // Another file, and the install folder's, which only an earlier version's
  // agent read.
  for (const std::wstring& other :
       {TempPath(L"trundle-other.dss"), kInstallDir + L"\\" + kSettingsFileNameW}) {
    SCOPED_TRACE(std::string(other.begin(), other.end()));
    std::string output;
    ASSERT_EQ(0, RunRules(L"load \"" + text + L"\" \"" + other + L"\"", &output)) << output;
    EXPECT_EQ("wrote 2 rules to " + std::string(other.begin(), other.end()) + "\n", output);
    SomeTicks(pad);
    EXPECT_EQ(opens, ReadSensor().opens) << "the agent reloaded for another file";
    EXPECT_EQ(before, ReadFileBytes(kSettings).value_or(""));
    DeleteFileW(other.c_str());
  }

  // The agent's own file, the user's, however its path is spelt.
  std::wstring spelt = kSettings;
  CharUpperW(spelt.data());
  std::string output;
  ASSERT_EQ(0, RunRules(L"load \"" + text + L"\" \"" + spelt + L"\"", &output)) << output;
  EXPECT_NE(std::string::npos, output.find("; the agent reloads them\n")) << output;
  EXPECT_TRUE(WaitUntil(
      [&] {
        if (GetForegroundWindow() != pad) SetForegroundWindow(pad);
        return ReadSensor().opens > opens;
      },
      10000))
      << "not hooked again after the reload: " << Describe(pad);
}

TEST_F(RulesAgentTest, AFaultyTextChangesNothing) {
  OwnedProcess agent, notepad;
  HWND pad = StartAgentAndNotepad(agent, notepad);
  ASSERT_TRUE(pad);
  const std::string before = ReadFileBytes(kSettings).value_or("");
  ASSERT_FALSE(before.empty()) << "the agent made the user's settings.dss from the template";
  const unsigned opens = ReadSensor().opens;

  const std::wstring text = TempPath(L"trundle-faulty.toml");
  const std::string rules = "[[rule]]\nprocess = \"notepad\"\nrotation = \"Pages\"\n";
  WriteFile8(text, rules.data(), rules.size());
  std::string output;
  EXPECT_EQ(2, RunRules(L"load \"" + text + L"\"", &output));
  EXPECT_NE(std::string::npos,
            output.find("trundle-faulty.toml, line 3: rule 1: rotation \"Pages\" is none of"))
      << output;
  EXPECT_EQ(before, ReadFileBytes(kSettings).value_or(""));
  EXPECT_FALSE(Exists(kSettings + L".new"));

  // No reload: the hook stays, and the wheel still scrolls by lines.
  SomeTicks(pad);
  EXPECT_EQ(opens, ReadSensor().opens);
  Turn(2);
  EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) == 2; })) << FirstLine(pad);
}

TEST_F(RulesAgentTest, DumpLoadAndMatchInTheWindowsBuild) {
  // The non-Latin rule first, for the match below.
  std::vector<ItemRecord> records;
  for (const NamedRecord& r : EdgeRecords()) {
    records.insert(std::string(r.name) == "non-Latin" ? records.begin() : records.end(), r.record);
  }
  const std::wstring binary = TempPath(L"trundle-edge.dss");
  const std::string bytes = RecordBytes(records);
  WriteFile8(binary, bytes.data(), bytes.size());

  std::string text;
  ASSERT_EQ(0, RunRules(L"dump \"" + binary + L"\"", &text));
  const std::wstring textPath = TempPath(L"trundle-edge.toml");
  WriteFile8(textPath, text.data(), text.size());
  EXPECT_EQ(std::string::npos, text.find("\r\n")) << "dumped as UTF-8 bytes, unchanged";
  EXPECT_NE(std::string::npos, text.find("\"блокнот\""));
  const std::wstring back = TempPath(L"trundle-edge-back.dss");
  DeleteFileW(back.c_str());
  std::string output;
  ASSERT_EQ(0, RunRules(L"load \"" + textPath + L"\" \"" + back + L"\"", &output)) << output;
  EXPECT_EQ(bytes, ReadFileBytes(back).value_or(""));

  // The process name as the agent derives it from a full path.
  ASSERT_EQ(
      0,
      RunRules(L"match --process \"C:\\Windows\\\u0411\u043B\u043E\u043A\u043D\u043E\u0442.EXE\" "
               L"--title \"日本語のタイトル — שלום — Ελληνικά\" \"" +
                   textPath + L"\"",
               &output));
  EXPECT_NE(std::string::npos, output.find("window: process \"блокнот.exe\", title \"日本語"))
      << output;
  EXPECT_NE(std::string::npos, output.find("\nrule 1 governs:\n")) << output;
}

}  // namespace

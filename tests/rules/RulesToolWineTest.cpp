// The Windows build of trundlerules on the texts that crashed it or that it
// read as it should not: each ends it with 2 and the error with its line, and
// leaves the settings file as it was and nothing beside it.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileBytes_win.h"
#include "HostPath.h"
#include "OwnedProcess_win.h"

namespace {

struct RefusedText {
  const char* name;
  std::string text;
  const char* message;  // the start of the error after "trundlerules: rules.toml"
  bool checked;         // check takes it as a text (no NUL bytes in its start)
};

std::vector<RefusedText> RefusedTexts() {
  std::string deep = "[a";
  for (int i = 1; i < 50000; ++i) deep += ".a";
  deep += "]\n";
  std::string many;
  for (int i = 0; i < 5000000; ++i) many += "[[rule]]\n";
  std::string utf16;
  for (char c : std::string("[[rule]]\r\nprocess = \"a\"\r\n")) utf16 += std::string{c, '\0'};
  return {
      {"a header of 50,000 dotted keys", deep,
       ", line 1: a dotted key of more than 16 parts, the most a rules text may hold", true},
      {"[, NUL, x", std::string("[\0x", 3), ", line 1: ", false},
      {"UTF-16LE without a byte-order mark", utf16,
       ": the text is UTF-16LE without a byte-order mark", false},
      {"5,000,000 rules", many,
       ", line 1000001: more than 1,000,000 rules, the most a rules text may hold", true},
      {"arrays 17 deep", "[[rule]]\nprocess = " + std::string(17, '[') + std::string(17, ']'),
       ", line 2: values nest more than 16 deep", true},
      {"no rules", "# nothing\n",
       " holds no rules; out.dss is left as it is (give --allow-empty to replace its rules with "
       "none)",
       false},
  };
}

class RulesToolWine : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    m_folder = std::wstring(temp) + L"trundle-rules-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(m_folder.c_str(), nullptr);
  }
  void TearDown() override {
    for (const wchar_t* name : {L"rules.toml", L"out.dss", L"out.dss.new"})
      DeleteFileW((m_folder + L"\\" + name).c_str());
    RemoveDirectoryW(m_folder.c_str());
  }

  // Runs the built tool in the folder; its exit code and what it printed.
  long Run(const std::wstring& arguments, std::string* output) {
    OwnedProcess tool;
    const std::wstring exe = HostPath(TRUNDLE_RULES_EXE);
    if (!tool.Start(L"\"" + exe + L"\" " + arguments, m_folder.c_str(), true)) return -1;
    const long code = tool.Wait(60000);
    *output = tool.ReadOutput();
    return code;
  }

  std::wstring Path(const wchar_t* name) const { return m_folder + L"\\" + name; }

  std::wstring m_folder;
};

TEST_F(RulesToolWine, TextsPastALimitEndItWithTheError) {
  const std::string settings(2 * 1072, 's');
  for (const RefusedText& c : RefusedTexts()) {
    ASSERT_TRUE(WriteFileBytes(Path(L"out.dss"), settings));
    ASSERT_TRUE(WriteFileBytes(Path(L"rules.toml"), c.text)) << c.name;
    for (const wchar_t* command : {L"load rules.toml out.dss", L"check rules.toml"}) {
      if (!c.checked && command[0] == L'c') continue;
      std::string output;
      EXPECT_EQ(2, Run(command, &output)) << c.name << ": " << output.substr(0, 400);
      const std::string expected = std::string("trundlerules: rules.toml") + c.message;
      EXPECT_EQ(expected, output.substr(0, expected.size())) << c.name;
    }
    EXPECT_EQ(settings, ReadFileBytes(Path(L"out.dss")).value_or("")) << c.name;
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(Path(L"out.dss.new").c_str())) << c.name;
  }
}

}  // namespace

// The icon's menu entries, tips and callbacks, the editor's path beside the
// agent, and the pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AgentPause.h"
#include "TrayMenu.h"
#include "TrundlePaths.h"

namespace {

// The entries' texts without the "&" of their access keys, and the keys.
std::u16string Plain(std::u16string_view text) {
  std::u16string plain;
  for (char16_t c : text) {
    if (c != u'&') plain += c;
  }
  return plain;
}

std::vector<std::u16string> Texts(bool paused) {
  std::vector<std::u16string> texts;
  for (const TrayMenuEntry& e : TrayMenuEntries(paused)) {
    texts.push_back(e.command == TrayCommand::None ? u"-" : Plain(e.text));
  }
  return texts;
}

std::u16string AccessKeys(bool paused) {
  std::u16string keys;
  for (const TrayMenuEntry& e : TrayMenuEntries(paused)) {
    size_t amp = e.text.find(u'&');
    if (e.command != TrayCommand::None && amp != std::u16string_view::npos) {
      keys += e.text[amp + 1];
    }
  }
  return keys;
}

TEST(TrayMenu, PauseBecomesResumeWhilePaused) {
  EXPECT_EQ((std::vector<std::u16string>{u"Settings\u2026", u"Pause", u"-", u"Exit"}),
            Texts(false));
  EXPECT_EQ((std::vector<std::u16string>{u"Settings\u2026", u"Resume", u"-", u"Exit"}),
            Texts(true));
  EXPECT_EQ(TrayCommand::Pause, TrayMenuEntries(false)[1].command);
  EXPECT_EQ(TrayCommand::Resume, TrayMenuEntries(true)[1].command);
  // Every command has its own access key; Settings… is the one default.
  EXPECT_EQ(u"SPx", AccessKeys(false));
  EXPECT_EQ(u"SRx", AccessKeys(true));
  for (bool paused : {false, true}) {
    std::vector<TrayCommand> defaults;
    for (const TrayMenuEntry& e : TrayMenuEntries(paused)) {
      if (e.isDefault) defaults.push_back(e.command);
    }
    EXPECT_EQ(std::vector<TrayCommand>{TrayCommand::Settings}, defaults);
  }
  EXPECT_EQ(u"Trundle", TrayTip(false));
  EXPECT_EQ(u"Trundle (paused)", TrayTip(true));
}

TEST(TrayMenu, CallbacksThatOpenTheMenuOrRunItsDefault) {
  using A = TrayCallbackAction;
  struct Case {
    const char* what;
    uint32_t lParam;
    bool version4;
    A action;
  };
  const Case cases[] = {
      // Version 4: the event in the low word, the icon in the high word.
      {"right click", 0x0001007B, true, A::OpenMenu},
      {"keyboard selection", 0x00010401, true, A::OpenMenu},
      {"left click", 0x00010400, true, A::None},
      {"right button up comes before the context menu", 0x00010205, true, A::None},
      {"mouse move", 0x00010200, true, A::None},
      {"double click", 0x00010203, true, A::RunDefault},
      {"left button up of a double click", 0x00010202, true, A::None},
      // Older areas pass the mouse message itself.
      {"old: right button up", 0x0205, false, A::OpenMenu},
      {"old: context key", 0x007B, false, A::OpenMenu},
      {"old: left button up", 0x0202, false, A::None},
      {"old: double click", 0x0203, false, A::RunDefault},
      {"old: an event with a high word is none of them", 0x00010205, false, A::None},
      {"old: a double click with a high word", 0x00010203, false, A::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.action, CallbackAction(c.lParam, c.version4)) << c.what;
  }
}

TEST(TrayMenu, EditorLiesBesideTheAgent) {
  const auto editorBeside = [](std::u16string_view agent) {
    return TrundlePaths(agent, u"", u"").editorFile();
  };
  EXPECT_EQ(u"C:\\program files\\Trundle\\TrundleSettings.exe",
            editorBeside(u"C:\\program files\\Trundle\\TrundleAgent.exe"));
  EXPECT_EQ(u"Z:/build/agent/TrundleSettings.exe",
            editorBeside(u"Z:/build/agent/TrundleAgent.exe"));
  EXPECT_EQ(u"TrundleSettings.exe", editorBeside(u"TrundleAgent.exe"));
}

TEST(AgentPause, ReleasesOnceAndResumes) {
  AgentPause pause;
  int released = 0;
  EXPECT_FALSE(pause.paused());
  EXPECT_FALSE(pause.Resume());
  EXPECT_TRUE(pause.Pause([&] {
    // Ticks that run from here on see the pause.
    EXPECT_TRUE(pause.paused());
    ++released;
  }));
  // Pausing while already paused returns false and skips the callback, so the count stays at 1.
  EXPECT_FALSE(pause.Pause([&] { ++released; }));
  EXPECT_EQ(1, released);
  EXPECT_TRUE(pause.Resume());
  EXPECT_FALSE(pause.paused());
  // The single release holds per pause: after a Resume the callback runs again.
  EXPECT_TRUE(pause.Pause([&] { ++released; }));
  EXPECT_EQ(2, released);
}

}  // namespace

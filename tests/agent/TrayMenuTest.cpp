// The icon's menu entries, tips and callbacks, the editor's path beside the
// agent, and the pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AgentPause.h"
#include "TrayMenu.h"

namespace {

// Checks the tray menu's logic and the pause switch by calling plain functions and one small
// object, with no window or notification area. Texts flattens the entries for one pause state into
// strings, so that order, wording and separator are compared in a single step. The other tests
// compare return values directly, and the pause test also counts how often the release callback
// runs.
std::vector<std::u16string> Texts(bool paused) {
  std::vector<std::u16string> texts;
  for (const TrayMenuEntry& e : TrayMenuEntries(paused)) {
    // A separator is known by its command None, so its own text is never read; "-" stands in for
    // it.
    texts.push_back(e.command == TrayCommand::None ? u"-" : std::u16string(e.text));
  }
  return texts;
}

TEST(TrayMenu, PauseBecomesResumeWhilePaused) {
  EXPECT_EQ((std::vector<std::u16string>{u"Settings\u2026", u"Pause", u"-", u"Exit"}),
            Texts(false));
  EXPECT_EQ((std::vector<std::u16string>{u"Settings\u2026", u"Resume", u"-", u"Exit"}),
            Texts(true));
  // Texts drops the commands, so the slot that changes its wording is checked here for its command
  // too.
  EXPECT_EQ(TrayCommand::Pause, TrayMenuEntries(false)[1].command);
  EXPECT_EQ(TrayCommand::Resume, TrayMenuEntries(true)[1].command);
  EXPECT_EQ(u"Trundle", TrayTip(false));
  EXPECT_EQ(u"Trundle (paused)", TrayTip(true));
}

TEST(TrayMenu, CallbacksThatOpenTheMenu) {
  struct Case {
    const char* what;
    // With version 4, 0x0001007B splits into event 0x007B (WM_CONTEXTMENU) and icon 1; without it
    // the whole value is compared, so 0x00010205 does not match 0x0205.
    uint32_t lParam;
    bool version4;
    bool opens;
  };
  const Case cases[] = {
      // Version 4: the event in the low word, the icon in the high word.
      {"right click", 0x0001007B, true, true},
      {"keyboard selection", 0x00010401, true, true},
      {"left click", 0x00010400, true, false},
      {"right button up comes before the context menu", 0x00010205, true, false},
      {"mouse move", 0x00010200, true, false},
      // Older areas pass the mouse message itself.
      {"old: right button up", 0x0205, false, true},
      {"old: context key", 0x007B, false, true},
      {"old: left button up", 0x0202, false, false},
      {"old: an event with a high word is none of them", 0x00010205, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.opens, CallbackOpensMenu(c.lParam, c.version4)) << c.what;
  }
}

TEST(TrayMenu, EditorLiesBesideTheAgent) {
  EXPECT_EQ(u"C:\\program files\\Trundle\\TrundleSettings.exe",
            EditorPathBeside(u"C:\\program files\\Trundle\\TrundleAgent.exe"));
  EXPECT_EQ(u"Z:/build/agent/TrundleSettings.exe",
            EditorPathBeside(u"Z:/build/agent/TrundleAgent.exe"));
  // With no separator in the path there is no folder to keep, and the bare file name results.
  EXPECT_EQ(u"TrundleSettings.exe", EditorPathBeside(u"TrundleAgent.exe"));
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

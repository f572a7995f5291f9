// The installed agent under test: lays out C:\program files\Trundle\ from the
// build, writes the user's rules and exclusions, starts the agent, Wine's notepad and the test
// target, and reads what the sensor stand-in and the programs report.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FileBytes_win.h"
#include "InstallList_win.h"
#include "ItemRecord.h"
#include "Items.h"
#include "NavChannel_win.h"
#include "NavContract.h"
#include "TrundleNames.h"
#include "UserPaths_win.h"
#include "WineTestSupport_win.h"

inline const std::wstring kInstallDir = kInstallFolderOnC;
inline const std::wstring kAgentExe = kInstallDir + L"\\" + kAgentFileNameW;

struct SensorStatus {
  uintptr_t window = 0;
  std::string modes;  // " 4 5", " 4" or ""
  unsigned opens = 0;
  bool answered = false;
};

inline SensorStatus ReadSensor() {
  SensorStatus s;
  std::string reply;
  if (!NavRequest("status", &reply, 1000)) return s;
  unsigned long long window = 0;
  char modes[32] = {};
  // "window 0x1A2B modes 4 5 opens 3"
  size_t m = reply.find(" modes");
  size_t o = reply.find(" opens ");
  if (sscanf(reply.c_str(), "window 0x%llx", &window) != 1 || m == std::string::npos ||
      o == std::string::npos) {
    return s;
  }
  snprintf(modes, sizeof modes, "%s", reply.substr(m + 6, o - m - 6).c_str());
  s.window = static_cast<uintptr_t>(window);
  s.modes = modes;
  s.opens = static_cast<unsigned>(strtoul(reply.c_str() + o + 7, nullptr, 10));
  s.answered = true;
  return s;
}

// The window with the keyboard focus on the thread of a top-level window:
// where the engine sends its scrolls and keys.
inline HWND FocusOf(HWND top) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

inline bool HasFocusInside(HWND top) {
  HWND focus = FocusOf(top);
  return focus && (focus == top || IsChild(top, focus));
}

// Brings the window that the sensor has registered back to the front if it
// lost it, and waits until the focus is inside it again: the engine sends its
// keys and scrolls to the focused window, and without a window manager Wine
// sometimes hands the front to its desktop a moment after another window
// went away.
inline void FrontOfRegistered() {
  HWND registered = reinterpret_cast<HWND>(ReadSensor().window);
  if (!registered || !IsWindow(registered)) return;
  WaitUntil([&] {
    if (GetForegroundWindow() != registered) SetForegroundWindow(registered);
    return GetForegroundWindow() == registered && HasFocusInside(registered);
  });
}

// The wheel's requests are made once each, with an effect's deadline: on a
// loaded machine the agent's channel can take longer than the default to
// answer, and a request that has gone out may not be repeated.
inline std::string Turn(int steps) {
  FrontOfRegistered();
  std::string reply;
  NavRequest("turn " + std::to_string(steps), &reply, kEffectTimeoutMs);
  return reply;
}

inline std::string Touch(int position) {
  FrontOfRegistered();
  std::string reply, released;
  NavRequest("press " + std::to_string(position), &reply, kEffectTimeoutMs);
  NavRequest("release", &released, kEffectTimeoutMs);
  return reply + "/" + released;
}

inline bool EngineLoadedIn(DWORD processId) { return ModuleLoadedIn(processId, kEngineFileNameW); }

class AgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Laid out as the installer lays it out, from the build's install list.
    std::wstring failed = InstallListedFiles(TRUNDLE_INSTALL_LIST, kInstallDir);
    ASSERT_EQ(L"", failed) << "cannot install";
    ForgetUserFiles();
    MakeUserFolders();
    // Wine's desktop process outlives the tests: the engine must stay out.
    WriteExclusions("explorer.exe\n");
    WriteLongText();
  }

  // Puts another file in place of an installed one. Retries for a while: a
  // program that a previous test ended may still have the engine mapped for
  // a moment.
  void Install(const std::wstring& from, const wchar_t* name) {
    std::wstring to = kInstallDir + L"\\" + name;
    ASSERT_TRUE(WaitUntil([&] { return CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE; }))
        << name;
  }

  static void WriteFile8(const std::wstring& path, const void* data, size_t size) {
    ASSERT_TRUE(WriteFileBytes(path, std::string(static_cast<const char*>(data), size)))
        << "cannot write";
  }

  static void WriteExclusions(const std::string& text) {
    WriteFile8(UserExclusionFile(), text.data(), text.size());
  }

  static void WriteSettings(const std::vector<ItemRecord>& items) {
    WriteFile8(UserSettingsFile(), items.data(), items.size() * sizeof(ItemRecord));
  }

  void WriteLongText() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    m_longText = std::wstring(temp) + L"trundle-long.txt";
    std::string text;
    for (int i = 1; i <= 400; ++i)
      text += "Line " + std::to_string(i) + " of a long text for the wheel\r\n";
    WriteFile8(m_longText, text.data(), text.size());
  }

  // Starts the installed agent and waits until its hidden window exists and
  // the sensor's channel answers.
  void StartAgent(OwnedProcess& agent) {
    // Tried again until the start deadline: starting the freshly installed
    // agent was seen to fail once on a loaded machine.
    DWORD error = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
          if (agent.Start(L"\"" + kAgentExe + L"\"", kInstallDir.c_str())) return true;
          error = GetLastError();
          return false;
        },
        kStartTimeoutMs))
        << "the agent could not be started: error " << error;
    ASSERT_TRUE(WaitUntil(
        [] {
          HWND hidden = FindWindowW(kAgentWindowClassW, kAgentWindowTitleW);
          return hidden && !IsWindowVisible(hidden) && ReadSensor().answered;
        },
        kStartTimeoutMs))
        << "the agent did not come up";
  }

  // Starts the agent and notepad on the long text, and waits until notepad
  // is in front with the sensor armed for it; notepad's window, or null.
  HWND StartAgentAndNotepad(OwnedProcess& agent, OwnedProcess& notepad) {
    StartAgent(agent);
    if (HasFatalFailure()) return nullptr;
    HWND pad = StartNotepad(notepad);
    if (pad && Front(pad) && WaitArmed(pad)) return pad;
    ADD_FAILURE() << "notepad is not armed: " << Describe(pad);
    return nullptr;
  }

  // Starts notepad on the long text; its top-level window, or null. Ready
  // once the text is in and the title names the file (notepad sets it last).
  // Starts program (the 64-bit notepad unless named) on the long text.
  HWND StartNotepad(OwnedProcess& notepad, const std::wstring& program = L"notepad.exe") {
    if (!notepad.Start(program + L" \"" + m_longText + L"\"")) return nullptr;
    HWND window = nullptr;
    WaitUntil(
        [&] {
          window = TopWindowOf(notepad.id(), L"Notepad");
          wchar_t title[MAX_PATH] = L"";
          if (window) GetWindowTextW(window, title, MAX_PATH);
          return window && Edit(window) &&
                 SendMessageW(Edit(window), WM_GETTEXTLENGTH, 0, 0) > 1000 &&
                 wcsstr(title, L"trundle-long") != nullptr;
        },
        kStartTimeoutMs);
    return window;
  }

  HWND StartTarget(OwnedProcess& target, const std::wstring& exe, const std::wstring& title,
                   bool hang = false) {
    if (!target.Start(L"\"" + exe + L"\" \"" + title + L"\"" + (hang ? L" --hang" : L"")))
      return nullptr;
    HWND window = nullptr;
    WaitUntil([&] { return (window = TopWindowOf(target.id(), L"AgentTarget")) != nullptr; },
              kStartTimeoutMs);
    return window;
  }

  static HWND Edit(HWND top) { return FindWindowExW(top, nullptr, L"Edit", nullptr); }
  static int FirstLine(HWND top) {
    return static_cast<int>(SendMessageW(Edit(top), EM_GETFIRSTVISIBLELINE, 0, 0));
  }
  static int CaretLine(HWND top) {
    return static_cast<int>(SendMessageW(Edit(top), EM_LINEFROMCHAR, -1, 0));
  }
  static int CaretOffset(HWND top) { return LOWORD(SendMessageW(Edit(top), EM_GETSEL, 0, 0)); }

  // Brings the window to the front and waits until it is there with the
  // focus inside it.
  static bool Front(HWND window) {
    return WaitUntil([&] {
      if (GetForegroundWindow() != window) SetForegroundWindow(window);
      return GetForegroundWindow() == window && HasFocusInside(window);
    });
  }

  static bool WaitFocused(HWND window) {
    return WaitUntil([&] { return HasFocusInside(window); });
  }

  // What the front and the sensor show, for a failure message.
  static std::string Describe(HWND expected) {
    HWND front = GetForegroundWindow();
    wchar_t name[64] = L"";
    GetClassNameW(front, name, 64);
    DWORD owner = 0;
    GetWindowThreadProcessId(front, &owner);
    SensorStatus s = ReadSensor();
    char text[256];
    snprintf(text, sizeof text,
             "expected %p; front %p (%ls, process %lu, focus %p); sensor %llx%s opens %u",
             (void*)expected, (void*)front, name, owner, (void*)FocusOf(front),
             (unsigned long long)s.window, s.modes.c_str(), s.opens);
    return text;
  }

  // Waits until the sensor has this window registered for rotation and touch
  // and the window is in front with the focus inside it, keeping it in front
  // meanwhile: without a window manager, Wine can hand the front to its
  // desktop a moment after another program's window was hidden or closed.
  static bool WaitArmed(HWND window, DWORD timeoutMs = kEffectTimeoutMs) {
    return WaitUntil(
        [&] {
          if (GetForegroundWindow() != window) SetForegroundWindow(window);
          SensorStatus s = ReadSensor();
          return s.window == reinterpret_cast<uintptr_t>(window) && s.modes == " 4 5" &&
                 GetForegroundWindow() == window && HasFocusInside(window);
        },
        timeoutMs);
  }

  // Whether the engine takes a rotation sent to the window (it answers 1;
  // the program's own procedure 0), for failure messages.
  static bool HandlesRotation(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, kNavRotateMessage, kNavClockwise, 0, SMTO_ABORTIFHUNG, 2000,
                               &result) &&
           result == 1;
  }

  // Waits until the engine takes the sensor's messages in the window: the
  // sensor's registration alone stays from an earlier hook when a later one
  // failed. The probe, a touch leaving the wheel in a dead zone, posts
  // nothing and is answered 1 only by the engine (with touches on). The
  // window is kept in front meanwhile, as WaitArmed does.
  static bool WaitHooked(HWND window, DWORD timeoutMs = kEffectTimeoutMs) {
    return WaitUntil(
        [&] {
          if (GetForegroundWindow() != window) SetForegroundWindow(window);
          DWORD_PTR answer = 0;
          return SendMessageTimeoutW(window, kNavTouchMessage, kNavTouchRelease, NavTouchLParam(35),
                                     SMTO_ABORTIFHUNG, 1000, &answer) &&
                 answer == 1;
        },
        timeoutMs);
  }

  // Waits until the window is armed and hooked again, and checks that a turn
  // of steps scrolls it from the top by as many lines.
  static void ExpectHookedAgainAndScrolled(HWND pad, int steps) {
    ASSERT_TRUE(WaitArmed(pad) && WaitHooked(pad)) << Describe(pad);
    Turn(steps);
    EXPECT_TRUE(WaitUntil([&] { return FirstLine(pad) == steps; }));
  }

  // The agent's hidden window still answers messages.
  static bool AgentResponsive() {
    HWND hidden = FindWindowW(kAgentWindowClassW, kAgentWindowTitleW);
    DWORD_PTR result = 0;
    return hidden && SendMessageTimeoutW(hidden, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result);
  }

  std::wstring m_longText;
};

// Real mouse input at screen point (x, y): moves there, optionally with the
// left button going down or up, and waits until the pointer is there.
inline void Mouse(int x, int y, DWORD buttonFlag = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlag;
  SendInput(1, &input, sizeof input);
  WaitUntil([&] {
    POINT at{};
    GetCursorPos(&at);
    return at.x == x && at.y == y;
  });
}

// Puts the pointer back where it was: with no window manager the X focus
// follows the pointer, so a pointer left elsewhere moves the front later on.
class PointerGuard {
 public:
  PointerGuard() { GetCursorPos(&m_saved); }
  ~PointerGuard() { Mouse(m_saved.x, m_saved.y); }

 private:
  POINT m_saved{};
};

// A message box captioned "Trundle" shown by the process, or null.
inline HWND FindBoxOf(DWORD processId) {
  return FindTopLevelWindow([&](HWND window) {
    return ProcessIdOf(window) == processId && HasClass(window, L"#32770") &&
           WindowText(window) == L"Trundle";
  });
}

// The longest static text of a box: its message.
inline std::wstring BoxText(HWND box) {
  std::wstring text;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[16], buffer[512];
    GetClassNameW(child, name, 16);
    if (lstrcmpiW(name, L"Static") != 0) continue;
    buffer[0] = 0;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(child, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                        1000, &ignored);
    if (lstrlenW(buffer) > static_cast<int>(text.size())) text = buffer;
  }
  return text;
}

// Waits for the box, checks its text and presses the button.
inline void AnswerBox(const OwnedProcess& process, const wchar_t* expectedText, int button) {
  HWND box = nullptr;
  // Found while it is still being built, the box may not hold its text yet.
  std::wstring text;
  ASSERT_TRUE(WaitUntil(
      [&] {
        box = FindBoxOf(process.id());
        if (box) text = BoxText(box);
        return box && text == expectedText && GetDlgItem(box, button);
      },
      kStartTimeoutMs))
      << "no box with the expected text";
  EXPECT_EQ(std::wstring(expectedText), text);
  HWND control = GetDlgItem(box, button);
  ASSERT_NE(nullptr, control) << "no button " << button;
  SendMessageW(control, BM_CLICK, 0, 0);
}

// Starts engine_target.exe, talks to its window and ends it with the test.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "MessageRecord_win.h"
#include "OwnedProcess_win.h"
#include "TargetProtocol.h"

class TargetProcess {
 public:
  TargetProcess();
  TargetProcess(const TargetProcess&) = delete;
  TargetProcess& operator=(const TargetProcess&) = delete;
  ~TargetProcess();

  // False when the program did not start or show its window in time.
  bool Started() const { return m_window != nullptr; }
  HANDLE Process() const { return m_process.handle(); }
  HWND Window() const { return m_window; }

  // What the target's window recorded since the last report, once it holds
  // at least `count` messages or a few seconds have passed.
  std::vector<SeenMessage> Report(size_t count = 0);

 private:
  static LRESULT CALLBACK ReplyWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Runs this thread's messages until done() holds or a few seconds pass.
  template <typename Done>
  bool PumpUntil(Done done);

  HWND m_reply = nullptr;
  HWND m_window = nullptr;
  bool m_reported = false;
  std::vector<SeenMessage> m_report;
  OwnedProcess m_process;
};

// The folder of the running test program, with a trailing backslash.
std::wstring TestProgramFolder();

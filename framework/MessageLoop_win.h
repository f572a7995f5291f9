// The message loop with pre-translation: message filters see every message
// before it is translated and dispatched, newest filter first; the first that
// returns true consumes it. Modal dialogs run the same loop nested.
#pragma once

#include <windows.h>

#include <vector>

class CMessageFilter {
 public:
  virtual ~CMessageFilter() = default;
  virtual bool PreTranslateMessage(MSG* msg) = 0;
};

class CMessageLoop {
 public:
  void AddMessageFilter(CMessageFilter* filter);
  void RemoveMessageFilter(CMessageFilter* filter);
  bool PreTranslateMessage(MSG* msg);

  // Runs until WM_QUIT; returns its exit code.
  int Run();
  // Runs while *keepRunning; a WM_QUIT that arrives meanwhile is posted again
  // for the outer loop and ends this one. Returns false on WM_QUIT.
  bool RunWhile(const bool* keepRunning);

 private:
  void Dispatch(MSG& msg);
  std::vector<CMessageFilter*> m_filters;
};

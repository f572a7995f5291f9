/*
 * Pumps the thread's messages past a list of filters, then to the window procedures. Run and
 * RunWhile both fetch with GetMessageW and hand over to Dispatch, so nested loops on one object
 * share the filters.
 */
#include "MessageLoop_win.h"

#include <algorithm>

#include "Trace_win.h"

// The pointer is not owned: a filter must be removed before it is destroyed.
void CMessageLoop::AddMessageFilter(CMessageFilter* filter) { m_filters.push_back(filter); }

void CMessageLoop::RemoveMessageFilter(CMessageFilter* filter) {
  auto it = std::find(m_filters.begin(), m_filters.end(), filter);
  if (it != m_filters.end()) m_filters.erase(it);
}

bool CMessageLoop::PreTranslateMessage(MSG* msg) {
  // A filter may remove itself while it runs: walk by index, newest first.
  for (size_t i = m_filters.size(); i-- > 0;) {
    // If the last of three filters (index 2) removes itself, 1 and 0 keep their places.
    if (i < m_filters.size() && m_filters[i]->PreTranslateMessage(msg)) return true;
  }
  return false;
}

void CMessageLoop::Dispatch(MSG& msg) {
  if (PreTranslateMessage(&msg)) return;
  ::TranslateMessage(&msg);
  ::DispatchMessageW(&msg);
}

int CMessageLoop::Run() {
  MSG msg;
  for (;;) {
    BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) TRUNDLE_TRACE_FAILURE("GetMessageW", GetLastError());
    if (got == 0 || got == -1) break;
    Dispatch(msg);
  }
  return static_cast<int>(msg.wParam);
}

bool CMessageLoop::RunWhile(const bool* keepRunning) {
  MSG msg;
  // Read between messages, so a flag cleared inside a handler ends the loop before GetMessageW
  // waits again.
  while (*keepRunning) {
    BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    if (got == -1) {
      TRUNDLE_TRACE_FAILURE("GetMessageW", GetLastError());
      return false;
    }
    Dispatch(msg);
  }
  return true;
}

/*
 * Runs a helper program for a test and talks to it through window messages. The constructor makes
 * a message-only window and passes its handle on the helper's command line; the helper answers
 * with its own window's handle, and Report later asks it for its record. Both answers reach
 * ReplyWndProc only while PumpUntil runs messages, so the object must be used on the thread that
 * created it.
 */
#include "TargetProcess_win.h"

#include <string>

namespace {

constexpr DWORD kWaitMs = 5000;
const wchar_t kReplyClass[] = L"TrundleTestReply";

}  // namespace

std::wstring TestProgramFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

TargetProcess::TargetProcess() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ReplyWndProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kReplyClass;
  // The result is ignored: for a second TargetProcess the class already exists, and creating the
  // window still works.
  RegisterClassW(&windowClass);
  m_reply = CreateWindowExW(0, kReplyClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            windowClass.hInstance, nullptr);
  // Must be set before the helper starts. Messages sent during CreateWindowExW find no pointer
  // yet, hence the null checks in ReplyWndProc.
  SetWindowLongPtrW(m_reply, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

  const std::wstring program = TestProgramFolder() + L"engine_target.exe";
  if (!m_process.Start(L"\"" + program + L"\" " +
                       std::to_wstring(reinterpret_cast<uintptr_t>(m_reply)))) {
    return;
  }
  PumpUntil([this] { return m_window != nullptr; });
}

TargetProcess::~TargetProcess() {
  // Closed if it can be; m_process terminates it otherwise.
  if (m_process.handle() != nullptr && m_window != nullptr) {
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    m_process.Wait(kWaitMs);
  }
  DestroyWindow(m_reply);
}

std::vector<SeenMessage> TargetProcess::Report(size_t count) {
  // Cleared before posting, so that an earlier answer can't end the wait.
  m_reported = false;
  m_report.clear();
  // Posted behind whatever the engine has posted to the target so far.
  if (PostMessageW(m_window, kTargetReport, count, 0)) {
    PumpUntil([this] { return m_reported; });
  }
  return m_report;
}

template <typename Done>
bool TargetProcess::PumpUntil(Done done) {
  const DWORD start = GetTickCount();
  while (!done()) {
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps.
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= kWaitMs) {
      return false;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kWaitMs - elapsed, QS_ALLINPUT);
    MSG message;
    // WM_COPYDATA is sent, not posted, so it reaches ReplyWndProc inside this call and isn't
    // returned as a message.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchQueuedMessage(message);
    }
  }
  return true;
}

LRESULT CALLBACK TargetProcess::ReplyWndProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  auto* self = reinterpret_cast<TargetProcess*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case kTargetReady:
      if (self != nullptr) {
        self->m_window = reinterpret_cast<HWND>(lParam);
      }
      return 0;
    case WM_COPYDATA: {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (self != nullptr && data->dwData == kTargetRecordData) {
        const auto* first = static_cast<const SeenMessage*>(data->lpData);
        // The sender's buffer is valid only while this message is handled, so the records are
        // copied out.
        self->m_report.assign(first, first + data->cbData / sizeof(SeenMessage));
        self->m_reported = true;
      }
      return TRUE;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

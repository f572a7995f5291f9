// engine_target.exe: a program with one hidden window for the cross-process
// tests; see TargetProtocol.h.
#include <windows.h>
#include <tlhelp32.h>

#include <cwchar>
#include <vector>

#include "MessageRecord_win.h"
#include "TargetProtocol.h"

namespace {

HWND replyWindow = nullptr;
std::vector<SeenMessage> recorded;
// One-shot threshold: with 3 here, the third recorded message sends the report and sets this back
// to 0.
size_t reportAt = 0;  // 0: no report asked for

void SendReport(HWND window) {
  reportAt = 0;
  COPYDATASTRUCT data{};
  data.dwData = kTargetRecordData;
  data.cbData = static_cast<DWORD>(recorded.size() * sizeof(SeenMessage));
  // The pointer goes straight into the vector. That holds because SendMessageW returns only after
  // the receiver has handled the data, and the vector is cleared after that.
  data.lpData = recorded.data();
  SendMessageW(replyWindow, WM_COPYDATA, reinterpret_cast<WPARAM>(window),
               reinterpret_cast<LPARAM>(&data));
  recorded.clear();
}

// The handles this process holds, found by asking after each value in the
// range a process's handle table uses.
LRESULT CountOwnHandles() {
  // Handle values are multiples of 4, so this makes 16384 probes; GetHandleInformation fails for a
  // value that is not an open handle.
  constexpr uintptr_t kLastHandle = 1u << 16;
  LRESULT count = 0;
  DWORD flags = 0;
  for (uintptr_t value = 4; value <= kLastHandle; value += 4) {
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
  }
  return count;
}

// Every thread that starts in this process passes here first.
volatile LONG threadsStarted = 0;
void NTAPI OnThreadEvent(PVOID, DWORD reason, PVOID) {
  if (reason == DLL_THREAD_ATTACH) InterlockedIncrement(&threadsStarted);
}

LRESULT RunningThreads() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  LRESULT count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

LRESULT PrivateBytes() {
  LRESULT bytes = 0;
  MEMORY_BASIC_INFORMATION region{};
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) {
      bytes += static_cast<LRESULT>(region.RegionSize);
    }
  }
  return bytes;
}

LRESULT CALLBACK TargetWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsRecordedMessage(message)) {
    recorded.push_back(
        {window, message, wParam, lParam, ArrivalOf(window, message, wParam, lParam)});
    if (reportAt != 0 && recorded.size() >= reportAt) {
      SendReport(window);
    }
    return 0;
  }
  switch (message) {
    case kTargetReport:
      if (recorded.size() >= wParam) {
        SendReport(window);
      } else {
        reportAt = wParam;
      }
      return 0;
    case kTargetKillTimer:
      return KillTimer(window, wParam);
    case kTargetCountHandles:
      return CountOwnHandles();
    case kTargetCountThreads:
      return wParam == 0 ? threadsStarted : RunningThreads();
    case kTargetPrivateBytes:
      return PrivateBytes();
    case kTargetSleep:
      Sleep(static_cast<DWORD>(wParam));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

// The thread callback, in the program's TLS directory.
extern "C" __attribute__((section(".CRT$XLB"), used))
const PIMAGE_TLS_CALLBACK engineTargetThreadCallback = OnThreadEvent;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  // The command line is the reply window's handle in decimal. Text without a number gives 0, which
  // IsWindow rejects, so the program exits with 2.
  replyWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(wcstoull(commandLine, nullptr, 10)));
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = TargetWndProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"TrundleEngineTarget";
  if (!IsWindow(replyWindow) || RegisterClassW(&windowClass) == 0) {
    return 2;
  }
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"engine target", WS_OVERLAPPEDWINDOW,
                                0, 0, 200, 100, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) {
    return 3;
  }
  PostMessageW(replyWindow, kTargetReady, 0, reinterpret_cast<LPARAM>(window));
  MSG message;
  // The comparison ends the loop on WM_QUIT, which gives 0, and on an error, which gives -1.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    DispatchQueuedMessage(message);
  }
  return 0;
}

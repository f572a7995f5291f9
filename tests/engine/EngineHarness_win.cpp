#include "EngineHarness_win.h"

#include <cstring>

#include "EngineExports.h"
#include "TargetProcess_win.h"

namespace {

std::vector<SeenMessage> recorded;

LRESULT CALLBACK RecorderWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsRecordedMessage(message)) {
    recorded.push_back(
        {window, message, wParam, lParam, ArrivalOf(window, message, wParam, lParam)});
    return kRecorderResult;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

std::wstring EnginePath() { return TestProgramFolder() + L"Trundle.dll"; }

EngineLibrary::EngineLibrary() {
  module = LoadLibraryW(EnginePath().c_str());
  if (module != nullptr) {
    setForWindow = reinterpret_cast<SetForWindowFunction>(GetProcAddress(module, kEngineSetExport));
    unsetForWindow =
        reinterpret_cast<UnsetForWindowFunction>(GetProcAddress(module, kEngineUnsetExport));
  }
}

EngineLibrary::~EngineLibrary() {
  // A test that frees the library itself sets module to null, which keeps this from releasing a
  // second reference.
  if (module != nullptr) {
    FreeLibrary(module);
  }
}

HookParams MakeHookParams(HWND window, const ItemRecord& item) {
  HookParams params;
  memset(&params, 0, sizeof params);
  params.window = HandleValueToField(reinterpret_cast<uintptr_t>(window));
  memcpy(params.processPath, u"C:\\test\\program.exe", sizeof u"C:\\test\\program.exe");
  memcpy(params.logPath, u"C:\\test\\agent.log", sizeof u"C:\\test\\agent.log");
  params.item = item;
  return params;
}

ItemRecord MakeItem(RotationAction rotation, TouchMode touch, uint16_t autoRepeat,
                    uint32_t minRepeatTime) {
  ItemRecord item = Item(u"", u"", rotation, touch, autoRepeat, minRepeatTime);
  item.cwKeyCode = VK_NEXT;
  item.cwKeyData = 0x01510001;
  item.ccwKeyCode = VK_PRIOR;
  item.ccwKeyData = 0x01490001;
  return item;
}

bool RegisterWindowClass(const wchar_t* className, WNDPROC procedure) {
  WNDCLASSW description{};
  description.lpfnWndProc = procedure;
  description.hInstance = GetModuleHandleW(nullptr);
  description.lpszClassName = className;
  return RegisterClassW(&description) != 0;
}

HWND CreateClassWindow(const wchar_t* className, WNDPROC procedure, const wchar_t* title, int width,
                       int height, DWORD style) {
  // The result is ignored because a repeated class name fails to register. The window then uses
  // the class already there, with the procedure it was first registered with.
  RegisterWindowClass(className, procedure);
  return CreateWindowExW(0, className, title, style, 0, 0, width, height, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

HWND CreateRecorder(HWND parent, DWORD style) {
  static const bool registered = RegisterWindowClass(L"TrundleRecorder", RecorderWndProc);
  (void)registered;
  const DWORD fullStyle = style | (parent != nullptr ? WS_CHILD : WS_OVERLAPPEDWINDOW);
  return CreateWindowExW(0, L"TrundleRecorder", L"recorder", fullStyle, 0, 0, 200, 100, parent,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

WNDPROC RecorderProcedure() { return RecorderWndProc; }

std::vector<SeenMessage>& Recorded() { return recorded; }

std::vector<SeenMessage> TakeRecorded() {
  DispatchQueued();
  std::vector<SeenMessage> taken;
  taken.swap(recorded);
  return taken;
}

bool PumpUntilRecorded(size_t count) {
  const DWORD start = GetTickCount();
  while (recorded.size() < count) {
    // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 gives 32
    // ms.
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= 5000) {
      return false;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000 - elapsed, QS_ALLINPUT);
    DispatchQueued();
  }
  return true;
}

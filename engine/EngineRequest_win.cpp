// EngineHookProc: the agent's requests (EngineRequest.h), answered on the
// thread of the window they are sent to.
#include <windows.h>

#include "EngineRequest.h"
#include "HookParams.h"
#include "Trace_win.h"

extern "C" LONG_PTR SetForWindow(const HookParams* params);
extern "C" LONG UnsetForWindow();
extern "C" LRESULT CALLBACK EngineHookProc(int code, WPARAM wParam, LPARAM lParam);

namespace {

UINT requestMessage;  // registered on first use
bool holdsItself;     // the engine holds a reference to itself
bool called;          // the hook procedure has run since the library loaded
// Wine's hook loader keeps the library it loads for a hook for good (its
// FreeLibrary never comes): there that load is the engine's reference to
// itself, given up only once the agent has removed its hook, since a hook
// call after the unload would load the library for good again.
bool heldByLoader;

bool UnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// The first call of a library that Wine's hook loader has just loaded.
void FirstCall() {
  called = true;
  if (UnderWine()) {
    holdsItself = true;
    heldByLoader = true;
  }
}

UINT RequestMessage() {
  if (requestMessage == 0) {
    requestMessage =
        RegisterWindowMessageW(reinterpret_cast<const wchar_t*>(kEngineRequestMessageName));
  }
  return requestMessage;
}

void HoldItself() {
  HMODULE self = nullptr;
  if (holdsItself) return;
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                         reinterpret_cast<LPCWSTR>(&EngineHookProc), &self)) {
    holdsItself = true;
  } else {
    TRUNDLE_TRACE_FAILURE("GetModuleHandleExW", GetLastError());
  }
}

// The agent's hook-gone event of a release request, opened before the
// answer: once answered, the agent removes its hook, sets the event and
// closes it at once, so an event opened after the answer may be gone
// already. Null when the loader does not hold the engine or there is none.
HANDLE OpenHookGone(uint64_t id) {
  if (!holdsItself || !heldByLoader) return nullptr;
  wchar_t name[kEngineNameUnits];
  EngineObjectName(kEngineHookGonePrefix, id, name);
  return OpenEventW(SYNCHRONIZE, FALSE, name);
}

// The hook that delivered the request holds the library too, so this never
// frees it under the running code. The loader's reference goes only once the
// agent tells through gone that its hook is gone. Closes gone.
void ReleaseItself(HANDLE gone) {
  HMODULE self = nullptr;
  const bool removed =
      gone != nullptr && WaitForSingleObject(gone, kHookGoneWaitMs) == WAIT_OBJECT_0;
  if (gone != nullptr) CloseHandle(gone);
  if (!holdsItself) return;
  if (heldByLoader) {
    if (!removed) return;
    heldByLoader = false;
  }
  if (GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(&EngineHookProc), &self)) {
    holdsItself = false;
    FreeLibrary(self);
  }
}

uint64_t SetFromMapping(uint64_t id) {
  wchar_t name[kEngineNameUnits];
  EngineObjectName(kEngineParamsPrefix, id, name);
  HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, name);
  if (mapping == nullptr) {
    TRUNDLE_TRACE_FAILURE("OpenFileMappingW", GetLastError());
    return EngineAnswer(kEngineNoParamsTag, 0);
  }
  uint64_t answer = EngineAnswer(kEngineNoParamsTag, 0);
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(HookParams));
  if (view != nullptr) {
    const LONG_PTR previous = SetForWindow(static_cast<const HookParams*>(view));
    if (previous != 0) HoldItself();
    answer = EngineAnswer(kEngineAnswerTag, static_cast<uint64_t>(previous));
    UnmapViewOfFile(view);
  } else {
    TRUNDLE_TRACE_FAILURE("MapViewOfFile", GetLastError());
  }
  CloseHandle(mapping);
  return answer;
}

uint64_t Answer(WPARAM request, LPARAM id) {
  uint64_t answer = EngineAnswer(kEngineAnswerTag, 0);
  if ((request & kRequestUnset) != 0) {
    answer = EngineAnswer(kEngineAnswerTag, static_cast<uint32_t>(UnsetForWindow()));
  }
  if ((request & kRequestSet) != 0) answer = SetFromMapping(static_cast<uintptr_t>(id));
  return answer;
}

}  // namespace

// A WH_CALLWNDPROC procedure: it answers the request message when another
// thread sent it, and passes every other message on. The request goes no
// further: a hook left behind by an agent that ended would run it again.
extern "C" LRESULT CALLBACK EngineHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (!called) FirstCall();
  if (code == HC_ACTION && wParam == 0) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    const UINT request = RequestMessage();
    if (request != 0 && sent->message == request) {
      if ((InSendMessageEx(nullptr) & ISMEX_REPLIED) == 0) {
        const bool release = (sent->wParam & kRequestRelease) != 0;
        HANDLE gone = release ? OpenHookGone(static_cast<uintptr_t>(sent->lParam)) : nullptr;
        ReplyMessage(static_cast<LRESULT>(Answer(sent->wParam, sent->lParam)));
        if (release) ReleaseItself(gone);
      }
      return 0;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

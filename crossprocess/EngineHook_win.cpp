// The hook, the request message and the block's mapping.
#include "EngineHook_win.h"

#include <atomic>
#include <cstring>
#include <cwchar>

#include "EngineExports.h"
#include "Owners_win.h"
#include "Trace_win.h"
#include "WideText_win.h"

namespace {

// The status of a step that just failed in the call named: ProcessGone when
// the process has ended, else Failed with the step's error code (traced).
RemoteStatus StepFailed(HANDLE process, RemoteStep step, const char* call) {
  const DWORD error = GetLastError();
  DWORD code = 0;
  if (GetExitCodeProcess(process, &code) && code != STILL_ACTIVE) return RemoteStatus::Gone(step);
  TRUNDLE_TRACE_FAILURE(call, error);
  return RemoteStatus::Failure(step, error);
}

bool HasEnded(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

bool IsSameArchitecture(HANDLE process) {
  BOOL targetWow64 = FALSE;
  BOOL selfWow64 = FALSE;
  if (!IsWow64Process(process, &targetWow64) || !IsWow64Process(GetCurrentProcess(), &selfWow64)) {
    TRUNDLE_TRACE_FAILURE("IsWow64Process", GetLastError());
    return false;
  }
  return targetWow64 == selfWow64;
}

UINT RequestMessage() {
  static const UINT message = RegisterWindowMessageW(win32::Wide(kEngineRequestMessageName));
  return message;
}

// An id no other request has: this process's id and a count, in the width
// of an LPARAM (in 32 bits the id's low 16 bits and the count's; a clash
// with another process's object is refused when the object is made).
uint64_t NextId() {
  static std::atomic<uint32_t> count{0};
  const uint64_t process = GetCurrentProcessId();
  return sizeof(LPARAM) == 8 ? (process << 32) | ++count
                             : ((process & 0xFFFF) << 16) | (++count & 0xFFFF);
}

// The block in a mapping of its own; the program opens it read-only by name.
RemoteStatus MapParams(const HookParams& params, uint64_t id, win32::UniqueHandle* mapping) {
  wchar_t name[kEngineNameUnits];
  EngineObjectName(kEngineParamsPrefix, id, name);
  mapping->Reset(
      CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof params, name));
  if (!*mapping) {
    TRUNDLE_TRACE_FAILURE("CreateFileMappingW", GetLastError());
    return RemoteStatus::Failure(RemoteStep::Params, GetLastError());
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    // Someone else's: never hand over a block this process did not write.
    mapping->Reset();
    return RemoteStatus::Failure(RemoteStep::Params, ERROR_ALREADY_EXISTS);
  }
  win32::UniqueMappedView<void> view(
      MapViewOfFile(mapping->Get(), FILE_MAP_WRITE, 0, 0, sizeof params));
  if (!view) {
    TRUNDLE_TRACE_FAILURE("MapViewOfFile", GetLastError());
    return RemoteStatus::Failure(RemoteStep::Params, GetLastError());
  }
  std::memcpy(view.Get(), &params, sizeof params);
  return RemoteStatus::Ok();
}

}  // namespace

LocalEngine::~LocalEngine() {
  if (m_module != nullptr) FreeLibrary(m_module);
}

RemoteStatus LocalEngine::Load(const wchar_t* path) {
  if (path == nullptr || wcslen(path) >= MAX_PATH) {
    return RemoteStatus::Failure(RemoteStep::LocalEngine, ERROR_INVALID_PARAMETER);
  }
  if (m_module != nullptr && wcscmp(m_path, path) == 0) return RemoteStatus::Ok();
  if (m_module != nullptr) FreeLibrary(m_module);
  m_procedure = nullptr;
  m_path[0] = 0;
  m_module = LoadLibraryW(path);
  if (m_module == nullptr) {
    TRUNDLE_TRACE_FAILURE("LoadLibraryW", GetLastError());
    return RemoteStatus::Failure(RemoteStep::LocalEngine, GetLastError());
  }
  m_procedure = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void*>(GetProcAddress(m_module, kEngineHookProcExport)));
  if (m_procedure == nullptr) {
    const DWORD error = GetLastError();
    TRUNDLE_TRACE_FAILURE("GetProcAddress", error);
    FreeLibrary(m_module);
    m_module = nullptr;
    return RemoteStatus::Failure(RemoteStep::LocalEngine, error);
  }
  wcscpy(m_path, path);
  return RemoteStatus::Ok();
}

EngineHook::EngineHook(EngineHook&& other) noexcept
    : m_hook(other.m_hook), m_thread(other.m_thread) {
  other.m_hook = nullptr;
  other.m_thread = 0;
}

EngineHook& EngineHook::operator=(EngineHook&& other) noexcept {
  if (this != &other) {
    Remove();
    m_hook = other.m_hook;
    m_thread = other.m_thread;
    other.m_hook = nullptr;
    other.m_thread = 0;
  }
  return *this;
}

RemoteStatus EngineHook::Set(const LocalEngine& engine, HANDLE process, HWND window) {
  Remove();
  if (process == nullptr || engine.procedure() == nullptr) {
    return RemoteStatus::Failure(RemoteStep::Start, ERROR_INVALID_PARAMETER);
  }
  if (HasEnded(process)) return RemoteStatus::Gone(RemoteStep::Start);
  if (!IsSameArchitecture(process)) {
    return RemoteStatus::Failure(RemoteStep::Architecture, ERROR_NOT_SUPPORTED);
  }
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  if (thread == 0) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return StepFailed(process, RemoteStep::SetHook, "GetWindowThreadProcessId");
  }
  m_hook = SetWindowsHookExW(WH_CALLWNDPROC, engine.procedure(), engine.module(), thread);
  if (m_hook == nullptr) return StepFailed(process, RemoteStep::SetHook, "SetWindowsHookExW");
  m_thread = thread;
  return RemoteStatus::Ok();
}

void EngineHook::Remove() {
  if (m_hook != nullptr && !UnhookWindowsHookEx(m_hook)) {
    TRUNDLE_TRACE_FAILURE("UnhookWindowsHookEx", GetLastError());
  }
  m_hook = nullptr;
  m_thread = 0;
}

namespace {

RemoteStatus SendWithId(HANDLE process, HWND window, uint32_t request, uint64_t id, uint64_t* value,
                        DWORD timeoutMs) {
  // SMTO_BLOCK: nothing sent to this thread meanwhile runs inside the wait.
  DWORD_PTR answer = 0;
  SetLastError(0);
  if (!SendMessageTimeoutW(window, RequestMessage(), request,
                           static_cast<LPARAM>(static_cast<uintptr_t>(id)),
                           SMTO_BLOCK | SMTO_ABORTIFHUNG, timeoutMs, &answer)) {
    const DWORD error = GetLastError();
    if (HasEnded(process)) return RemoteStatus::Gone(RemoteStep::Wait);
    if (error == ERROR_TIMEOUT || error == 0) return RemoteStatus::TimeOut(RemoteStep::Wait);
    SetLastError(error);
    return StepFailed(process, RemoteStep::Send, "SendMessageTimeoutW");
  }
  switch (EngineAnswerTag(answer)) {
    case kEngineAnswerTag:
      if (value != nullptr) *value = EngineAnswerValue(answer);
      return RemoteStatus::Ok();
    case kEngineNoParamsTag:
      return RemoteStatus::Failure(RemoteStep::Params, 0);
    default:
      return RemoteStatus::Failure(RemoteStep::Answer, 0);
  }
}

}  // namespace

RemoteStatus SendEngineRequest(HANDLE process, HWND window, uint32_t request,
                               const HookParams* params, uint64_t* value, DWORD timeoutMs) {
  if (value != nullptr) *value = 0;
  const bool sets = (request & kRequestSet) != 0;
  if (process == nullptr || (sets && params == nullptr) || (request & kRequestRelease) != 0 ||
      RequestMessage() == 0) {
    return RemoteStatus::Failure(RemoteStep::Start, ERROR_INVALID_PARAMETER);
  }
  win32::UniqueHandle mapping;
  uint64_t id = 0;
  if (sets) {
    id = NextId();
    RemoteStatus mapped = MapParams(*params, id, &mapping);
    if (!mapped.done()) return mapped;
  }
  return SendWithId(process, window, request, id, value, timeoutMs);
}

RemoteStatus ReleaseEngine(HANDLE process, HWND window, EngineHook* hook, bool unset,
                           uint64_t* value, DWORD timeoutMs) {
  if (value != nullptr) *value = 0;
  if (process == nullptr || hook == nullptr || RequestMessage() == 0) {
    return RemoteStatus::Failure(RemoteStep::Start, ERROR_INVALID_PARAMETER);
  }
  const uint64_t id = NextId();
  wchar_t name[kEngineNameUnits];
  EngineObjectName(kEngineHookGonePrefix, id, name);
  win32::UniqueHandle gone(CreateEventW(nullptr, TRUE, FALSE, name));
  if (!gone || GetLastError() == ERROR_ALREADY_EXISTS) {
    const DWORD error = gone ? ERROR_ALREADY_EXISTS : GetLastError();
    TRUNDLE_TRACE_FAILURE("CreateEventW", error);
    hook->Remove();
    return RemoteStatus::Failure(RemoteStep::Params, error);
  }
  RemoteStatus status = SendWithId(process, window, kRequestRelease | (unset ? kRequestUnset : 0u),
                                   id, value, timeoutMs);
  hook->Remove();
  SetEvent(gone.Get());
  return status;
}

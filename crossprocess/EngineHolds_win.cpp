#include "EngineHolds_win.h"

#include <utility>

namespace {

// Whether the program is to be let go after a request ended so.
bool LetGo(const RemoteStatus& status) {
  return status.outcome == RemoteOutcome::TimedOut || status.outcome == RemoteOutcome::ProcessGone;
}

}  // namespace

RemoteStatus EngineHolds::Hook(uint64_t key, HANDLE process, const wchar_t* enginePath, bool load,
                               bool unhookFirst, const HookParams& params, uint64_t* module,
                               bool* hooked, DWORD timeoutMs) {
  *hooked = false;
  if (load) *module = 0;
  RemoteStatus status = m_engine.Load(enginePath);
  if (!status.done()) return status;

  HWND window = reinterpret_cast<HWND>(HandleValueFromField(params.window));
  Hold& hold = m_holds[key];
  if (load) hold.hook.Remove();
  // The hook runs on one thread: a window of another thread of the same
  // program gets a hook of its own, which takes the old one's place.
  EngineHook next;
  const bool moves = !hold.hook || hold.hook.thread() != GetWindowThreadProcessId(window, nullptr);
  if (moves) {
    status = next.Set(m_engine, process, window);
    if (!status.done()) {
      if (load || LetGo(status)) m_holds.erase(key);
      return status;
    }
  }
  // The engine may have been there already, left by an agent that ended
  // without unhooking (it was killed): its window may still be hooked, and
  // hooking the window again on top of it would chain the engine onto
  // itself. An unhook first puts such a window back; in an engine loaded
  // just now it does nothing.
  const uint32_t request = kRequestSet | (load || unhookFirst ? kRequestUnset : 0u);
  uint64_t previous = 0;
  status = SendEngineRequest(process, window, request, &params, &previous, timeoutMs);
  if (moves) hold.hook = std::move(next);
  hold.window = window;
  if (LetGo(status) || (load && !status.done() && status.step == RemoteStep::Answer)) {
    // Not answered, or the engine did not load there: the hook goes, and
    // a late request finds nothing to run.
    m_holds.erase(key);
    return status;
  }
  if (load) *module = reinterpret_cast<uintptr_t>(hold.hook.handle());
  *hooked = status.done() && previous != 0;
  return status;
}

RemoteStatus EngineHolds::Unhook(uint64_t key, HANDLE process, bool release, DWORD timeoutMs) {
  auto found = m_holds.find(key);
  if (found == m_holds.end() || !found->second.hook) {
    return RemoteStatus::Failure(RemoteStep::Start, ERROR_INVALID_PARAMETER);
  }
  Hold& hold = found->second;
  RemoteStatus status =
      release ? ReleaseEngine(process, hold.window, &hold.hook, true, nullptr, timeoutMs)
              : SendEngineRequest(process, hold.window, kRequestUnset, nullptr, nullptr, timeoutMs);
  if (release || LetGo(status)) m_holds.erase(found);
  return status;
}

RemoteStatus EngineHolds::FreeEngine(uint64_t key, HANDLE process, DWORD timeoutMs) {
  auto found = m_holds.find(key);
  if (found == m_holds.end() || !found->second.hook) {
    return RemoteStatus::Failure(RemoteStep::Start, ERROR_INVALID_PARAMETER);
  }
  RemoteStatus status =
      ReleaseEngine(process, found->second.window, &found->second.hook, false, nullptr, timeoutMs);
  m_holds.erase(found);
  return status;
}

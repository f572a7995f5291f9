// A scripted platform for the watcher: windows, processes and open handles
// in maps, every call that matters recorded as a line such as "Load p2".
#pragma once

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FileAccess.h"
#include "Watcher.h"

struct FakeWindow {
  uint32_t processId = 0;
  std::u16string title;
  bool alive = true;
};

class FakeWatcherPlatform : public WatcherPlatform {
 public:
  static constexpr uint32_t kAgentProcess = 1;
  static ModuleRef ModuleOf(uint32_t processId) { return 0x7FF000000000ull + processId; }

  std::map<WindowRef, FakeWindow> windows;
  std::map<uint32_t, std::u16string> processPaths;  // processes that can be opened
  WindowRef front = 0;
  std::vector<std::string> calls;
  std::map<ProcessRef, uint32_t> openHandles;
  // Scripted outcomes, keyed by the call's line ("Load p2", "Set p2 w21", ...).
  std::set<std::string> failing;  // the function reports failure (no module, SetForWindow 0)
  std::set<std::string> broken;   // the call fails on its way there (status Failed)
  std::set<std::string> hanging;  // the process does not answer (status TimedOut)
  std::set<std::string> gone;     // the process has ended (status ProcessGone)
  std::set<std::string> foreign;  // the process is not of the agent's kind (Failed at Architecture)
  // 32-bit programs, by "p<id>", reached through the helper; and the calls
  // that find the helper not running or not answering.
  std::set<std::string> narrow;
  std::set<std::string> helperless;
  std::set<std::string> helperHung;
  HookParams lastParams{};
  int opens = 0;           // OpenProcess calls that gave a handle
  int titleReads = 0;      // WindowTitle calls
  uint32_t openError = 0;  // LastError() after an OpenProcess that failed

  void AddWindow(WindowRef window, uint32_t processId, std::u16string title = u"") {
    windows[window] = FakeWindow{processId, std::move(title), true};
  }

  WindowRef ForegroundWindow() override { return front; }
  bool IsWindow(WindowRef window) override {
    auto it = windows.find(window);
    return it != windows.end() && it->second.alive;
  }
  uint32_t WindowProcessId(WindowRef window) override {
    return IsWindow(window) ? windows[window].processId : 0;
  }
  uint32_t CurrentProcessId() override { return kAgentProcess; }
  ProcessRef OpenProcess(uint32_t processId) override {
    if (!processPaths.count(processId)) return 0;
    ++opens;
    ProcessRef handle = m_nextHandle++;
    openHandles[handle] = processId;
    return handle;
  }
  uint32_t LastError() override { return openError; }
  void CloseProcess(ProcessRef process) override {
    if (!openHandles.erase(process)) calls.push_back("CloseProcess of a closed handle");
  }
  std::u16string WindowTitle(WindowRef window) override {
    ++titleReads;
    return IsWindow(window) ? windows[window].title : u"";
  }
  std::u16string ProcessPath(ProcessRef process) override {
    return processPaths[ProcessOf(process)];
  }
  bool ThroughHelper(ProcessRef process) override {
    return narrow.count("p" + std::to_string(ProcessOf(process))) != 0;
  }

  // Records the steps of a hook as lines of their own, up to the first that
  // does not come back.
  RemoteStatus Hook(ProcessRef process, std::u16string_view, bool unhookFirst,
                    const HookParams& params, ModuleRef* module, bool* hooked) override {
    uint32_t id = ProcessOf(process);
    std::memcpy(&lastParams, &params, sizeof params);
    *hooked = false;
    if (unhookFirst) {
      RemoteStatus status = Record("Unset p" + std::to_string(id), *module, id);
      if (!status.done()) return status;
    }
    if (!*module) {
      std::string line = "Load p" + std::to_string(id);
      RemoteStatus status = Record(line);
      if (!status.done() || failing.count(line)) return status;
      *module = ModuleOf(id);
    }
    std::string line = "Set p" + std::to_string(id) + " w" + std::to_string(params.window);
    RemoteStatus status = Record(line, *module, id);
    *hooked = status.done() && !failing.count(line);
    return status;
  }
  RemoteStatus Unhook(ProcessRef process, ModuleRef module, bool release) override {
    uint32_t id = ProcessOf(process);
    RemoteStatus status = Record("Unset p" + std::to_string(id), module, id);
    if (!status.done() || !release) return status;
    return Record("Free p" + std::to_string(id), module, id);
  }
  RemoteStatus FreeEngine(ProcessRef process, ModuleRef module) override {
    uint32_t id = ProcessOf(process);
    return Record("Free p" + std::to_string(id), module, id);
  }
  void SignalEvent(EventRef event) override { calls.push_back("Signal e" + std::to_string(event)); }

  std::vector<std::string> TakeCalls() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }

 private:
  uint32_t ProcessOf(ProcessRef process) {
    auto it = openHandles.find(process);
    if (it == openHandles.end()) {
      calls.push_back("call through a closed handle");
      return 0;
    }
    return it->second;
  }
  RemoteStatus Record(const std::string& line, ModuleRef module = 0, uint32_t id = 0) {
    calls.push_back(line);
    if (module && module != ModuleOf(id))
      calls.push_back("wrong module for p" + std::to_string(id));
    if (hanging.count(line)) return RemoteStatus::TimeOut(RemoteStep::Wait);
    if (gone.count(line)) return RemoteStatus::Gone(RemoteStep::Send);
    if (broken.count(line)) return RemoteStatus::Failure(RemoteStep::SetHook, 8);
    if (foreign.count(line)) return RemoteStatus::Failure(RemoteStep::Architecture, 50);
    if (helperless.count(line)) return RemoteStatus::Failure(RemoteStep::Helper, 0);
    if (helperHung.count(line)) return RemoteStatus::TimeOut(RemoteStep::Helper);
    return RemoteStatus::Ok();
  }
  ProcessRef m_nextHandle = 100;
};

// Files for ExclusionFileChanged: only the directory search is answered.
class StampFiles : public FileAccess {
 public:
  std::map<std::u16string, FileStamp> present;
  bool FindFile(std::u16string_view path, FileStamp* lastWrite) override {
    auto it = present.find(std::u16string(path));
    if (it == present.end()) return false;
    if (lastWrite) *lastWrite = it->second;
    return true;
  }
  std::unique_ptr<FileReader> OpenRead(std::u16string_view) override { return nullptr; }
  std::unique_ptr<FileWriter> OpenWrite(std::u16string_view) override { return nullptr; }
  bool Replace(std::u16string_view, std::u16string_view) override { return false; }
  bool Remove(std::u16string_view) override { return false; }
  bool MakeFolder(std::u16string_view) override { return false; }
};

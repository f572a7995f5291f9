// RunBounded: a small pool of worker threads, one piece of work each.
#include "BoundedWork_win.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "Owners_win.h"
#include "Trace_win.h"

namespace {

// Abandoned workers stay busy until their process answers; beyond this many
// the pool refuses new work rather than grow without end.
constexpr size_t kMaxWorkers = 16;

struct Worker {
  win32::UniqueHandle wake;  // auto-reset: work is there
  win32::UniqueHandle done;  // auto-reset: the work ended, and nobody gave up on it
  std::shared_ptr<RemoteWork> work;
  win32::UniqueHandle process;
  DWORD processId = 0;
  RemoteStatus status;
  bool finished = false;
  bool abandoned = false;
};

class Pool {
 public:
  RemoteStatus Run(HANDLE process, const std::shared_ptr<RemoteWork>& work, DWORD timeoutMs);

 private:
  static DWORD WINAPI WorkerMain(void* parameter);
  void Serve(Worker* worker);
  Worker* TakeIdle();  // with m_mutex held; null when a new one cannot be made

  std::mutex m_mutex;
  std::vector<Worker*> m_idle;
  std::vector<DWORD> m_unanswered;  // processes of abandoned work, one entry per work
  size_t m_workers = 0;
};

// Never destroyed: abandoned workers may still run while the program ends.
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

Worker* Pool::TakeIdle() {
  if (!m_idle.empty()) {
    Worker* worker = m_idle.back();
    m_idle.pop_back();
    return worker;
  }
  if (m_workers >= kMaxWorkers) return nullptr;
  auto worker = std::make_unique<Worker>();
  worker->wake.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  worker->done.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  if (!worker->wake || !worker->done) {
    TRUNDLE_TRACE_FAILURE("CreateEventW", GetLastError());
    return nullptr;
  }
  win32::UniqueHandle thread(CreateThread(nullptr, 0, WorkerMain, worker.get(), 0, nullptr));
  if (!thread) {
    TRUNDLE_TRACE_FAILURE("CreateThread", GetLastError());
    return nullptr;
  }
  ++m_workers;
  return worker.release();
}

DWORD WINAPI Pool::WorkerMain(void* parameter) {
  ThePool().Serve(static_cast<Worker*>(parameter));
  return 0;
}

void Pool::Serve(Worker* worker) {
  for (;;) {
    WaitForSingleObject(worker->wake.Get(), INFINITE);
    RemoteStatus status = worker->work->Run(worker->process.Get());
    std::shared_ptr<RemoteWork> leftover;
    win32::UniqueHandle process;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      worker->status = status;
      worker->finished = true;
      if (!worker->abandoned) {
        SetEvent(worker->done.Get());
        continue;
      }
      leftover = std::move(worker->work);
      process = std::move(worker->process);
      auto entry = std::find(m_unanswered.begin(), m_unanswered.end(), worker->processId);
      if (entry != m_unanswered.end()) m_unanswered.erase(entry);
    }
    // Whoever waited has gone: free what the work held, then take new work.
    leftover.reset();
    process.Reset();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_idle.push_back(worker);
  }
}

RemoteStatus Pool::Run(HANDLE process, const std::shared_ptr<RemoteWork>& work, DWORD timeoutMs) {
  win32::UniqueHandle own;
  if (!DuplicateHandle(GetCurrentProcess(), process, GetCurrentProcess(), own.Put(), 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    TRUNDLE_TRACE_FAILURE("DuplicateHandle", GetLastError());
    return RemoteStatus::Failure(RemoteStep::Start, GetLastError());
  }
  const DWORD processId = GetProcessId(process);
  Worker* worker = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (std::find(m_unanswered.begin(), m_unanswered.end(), processId) != m_unanswered.end()) {
      return RemoteStatus::TimeOut(RemoteStep::Start);  // it has not answered the last call yet
    }
    if (m_idle.empty() && m_workers >= kMaxWorkers) {
      return RemoteStatus::TimeOut(RemoteStep::Start);  // every worker waits on a process
    }
    worker = TakeIdle();
    if (worker == nullptr) return RemoteStatus::Failure(RemoteStep::Start, GetLastError());
    worker->work = work;
    worker->process = std::move(own);
    worker->processId = processId;
    worker->finished = false;
    worker->abandoned = false;
  }
  SetEvent(worker->wake.Get());
  const DWORD waited = WaitForSingleObject(worker->done.Get(), timeoutMs);

  std::lock_guard<std::mutex> lock(m_mutex);
  if (!worker->finished) {
    worker->abandoned = true;
    m_unanswered.push_back(processId);
    return RemoteStatus::TimeOut(work->step.load());
  }
  if (waited != WAIT_OBJECT_0) WaitForSingleObject(worker->done.Get(), 0);  // it ended just now
  RemoteStatus status = worker->status;
  worker->work.reset();
  worker->process.Reset();
  m_idle.push_back(worker);
  return status;
}

}  // namespace

RemoteStatus RunBounded(HANDLE process, const std::shared_ptr<RemoteWork>& work, DWORD timeoutMs) {
  if (process == nullptr || !work)
    return RemoteStatus::Failure(RemoteStep::Start, ERROR_INVALID_PARAMETER);
  return ThePool().Run(process, work, timeoutMs);
}

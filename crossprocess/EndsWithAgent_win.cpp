#include "EndsWithAgent_win.h"

#include <vector>

#include "Trace_win.h"

namespace {

// PROC_THREAD_ATTRIBUTE_JOB_LIST, which the headers declare only for
// Windows 10 builds; systems before it refuse the attribute.
constexpr DWORD_PTR kJobListAttribute = 0x0002000D;

}  // namespace

bool EndsWithAgent::Create() {
  if (m_job) return true;
  m_job.Reset(CreateJobObjectW(nullptr, nullptr));
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!m_job || !SetInformationJobObject(m_job.Get(), JobObjectExtendedLimitInformation, &limits,
                                         sizeof limits)) {
    TRUNDLE_TRACE_FAILURE("CreateJobObjectW", GetLastError());
    m_job.Reset();
    return false;
  }
  return true;
}

bool EndsWithAgent::Start(const wchar_t* path, wchar_t* commandLine, const wchar_t* folder,
                          PROCESS_INFORMATION* info) {
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup.StartupInfo;
  std::vector<char> attributes;
  HANDLE job = m_job.Get();
  if (job) {
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    attributes.resize(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    if (size != 0 && InitializeProcThreadAttributeList(list, 1, 0, &size)) {
      if (UpdateProcThreadAttribute(list, 0, kJobListAttribute, &job, sizeof job, nullptr,
                                    nullptr)) {
        startup.StartupInfo.cb = sizeof startup;  // the extended form
        startup.lpAttributeList = list;
      } else {
        DeleteProcThreadAttributeList(list);
      }
    }
  }
  const bool atCreation = startup.lpAttributeList != nullptr;
  const DWORD flags = atCreation ? EXTENDED_STARTUPINFO_PRESENT : job ? CREATE_SUSPENDED : 0;
  const bool started = CreateProcessW(path, commandLine, nullptr, nullptr, FALSE, flags, nullptr,
                                      folder, &startup.StartupInfo, info) != FALSE;
  const DWORD error = GetLastError();
  if (atCreation) DeleteProcThreadAttributeList(startup.lpAttributeList);
  if (!started) {
    SetLastError(error);
    return false;
  }
  if (!atCreation && job) {
    if (!AssignProcessToJobObject(job, info->hProcess)) {
      TRUNDLE_TRACE_FAILURE("AssignProcessToJobObject", GetLastError());
    }
    ResumeThread(info->hThread);
  }
  return true;
}

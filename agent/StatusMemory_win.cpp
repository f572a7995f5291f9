#include "StatusMemory_win.h"

#include "Trace_win.h"
#include "UserOnlySecurity_win.h"
#include "WideText_win.h"

namespace {
const wchar_t* Name() { return win32::Wide(kAgentStatusName); }
}  // namespace

StatusMemory::Created StatusMemory::Create() {
  UserOnlySecurity security;
  if (!security.Build(kStatusUserAccess)) return Created::Failed;
  m_mapping.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, security.attributes(), PAGE_READWRITE, 0,
                                     sizeof(AgentStatusBlock), Name()));
  if (!m_mapping) {
    DWORD error = GetLastError();
    TRUNDLE_TRACE_FAILURE("CreateFileMappingW", error);
    // Another user's mapping under the name, or another kind of object.
    return error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_HANDLE ? Created::Taken
                                                                         : Created::Failed;
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    // Someone else's object under our name: not ours to write.
    TRUNDLE_TRACE_FAILURE("CreateFileMappingW", ERROR_ALREADY_EXISTS);
    m_mapping.Reset();
    return Created::Taken;
  }
  m_block.Reset(static_cast<AgentStatusBlock*>(
      MapViewOfFile(m_mapping.Get(), FILE_MAP_WRITE, 0, 0, sizeof(AgentStatusBlock))));
  if (!m_block) TRUNDLE_TRACE_FAILURE("MapViewOfFile", GetLastError());
  return m_block ? Created::Made : Created::Failed;
}

void StatusMemory::Publish(const AgentStatusRecord& record) {
  if (m_block) PublishStatus(*m_block.Get(), record);
}

#include "StatusMemory_win.h"

#include "Trace_win.h"
#include "UserOnlySecurity_win.h"

namespace {
const wchar_t* Name() { return reinterpret_cast<const wchar_t*>(kAgentStatusName); }
}  // namespace

bool StatusMemory::Create() {
  UserOnlySecurity security;
  if (!security.Build(kStatusUserAccess)) return false;
  m_mapping.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, security.attributes(), PAGE_READWRITE, 0,
                                     sizeof(AgentStatusBlock), Name()));
  if (!m_mapping) {
    TRUNDLE_TRACE_FAILURE("CreateFileMappingW", GetLastError());
    return false;
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    // Someone else's object under our name: not ours to write.
    TRUNDLE_TRACE_FAILURE("CreateFileMappingW", ERROR_ALREADY_EXISTS);
    m_mapping.Reset();
    return false;
  }
  m_block.Reset(static_cast<AgentStatusBlock*>(
      MapViewOfFile(m_mapping.Get(), FILE_MAP_WRITE, 0, 0, sizeof(AgentStatusBlock))));
  if (!m_block) TRUNDLE_TRACE_FAILURE("MapViewOfFile", GetLastError());
  return static_cast<bool>(m_block);
}

void StatusMemory::Publish(const AgentStatusRecord& record) {
  if (m_block) PublishStatus(*m_block.Get(), record);
}

bool ReadAgentStatus(AgentStatusRecord* record) {
  win32::UniqueHandle mapping(OpenFileMappingW(FILE_MAP_READ, FALSE, Name()));
  if (!mapping) {
    // No agent runs: no block.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) {
      TRUNDLE_TRACE_FAILURE("OpenFileMappingW", GetLastError());
    }
    return false;
  }
  win32::UniqueMappedView<const void> view(
      MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, sizeof(AgentStatusBlock)));
  if (!view) {
    TRUNDLE_TRACE_FAILURE("MapViewOfFile", GetLastError());
    return false;
  }
  MEMORY_BASIC_INFORMATION info{};
  return VirtualQuery(view.Get(), &info, sizeof info) >= sizeof info &&
         info.RegionSize >= sizeof(AgentStatusBlock) &&
         ReadStatus(*static_cast<const AgentStatusBlock*>(view.Get()), record);
}

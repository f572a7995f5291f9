#include "StatusMemory_win.h"

#include "UserOnlySecurity_win.h"

namespace {
const wchar_t* Name() { return reinterpret_cast<const wchar_t*>(kAgentStatusName); }
}  // namespace

StatusMemory::~StatusMemory() {
  if (block_) UnmapViewOfFile(block_);
  if (mapping_) CloseHandle(mapping_);
}

bool StatusMemory::Create() {
  UserOnlySecurity security;
  if (!security.Build(kStatusUserAccess)) return false;
  mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, security.attributes(), PAGE_READWRITE, 0,
                                sizeof(AgentStatusBlock), Name());
  if (!mapping_) return false;
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    // Someone else's object under our name: not ours to write.
    CloseHandle(mapping_);
    mapping_ = nullptr;
    return false;
  }
  block_ = static_cast<AgentStatusBlock*>(
      MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(AgentStatusBlock)));
  return block_ != nullptr;
}

void StatusMemory::Publish(const AgentStatusRecord& record) {
  if (block_) PublishStatus(*block_, record);
}

bool ReadAgentStatus(AgentStatusRecord* record) {
  HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, Name());
  if (!mapping) return false;
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(AgentStatusBlock));
  bool ok = false;
  if (view) {
    MEMORY_BASIC_INFORMATION info{};
    ok = VirtualQuery(view, &info, sizeof info) >= sizeof info &&
         info.RegionSize >= sizeof(AgentStatusBlock) &&
         ReadStatus(*static_cast<const AgentStatusBlock*>(view), record);
    UnmapViewOfFile(view);
  }
  CloseHandle(mapping);
  return ok;
}

// Reads the debugger output of every process the way a debug-output viewer
// does: through the shared buffer "DBWIN_BUFFER" and its two events. One
// listener at a time on a machine (or Wine server); the writers wait for it
// to take each line, so it is read until it goes.
#pragma once

#include <windows.h>

#include <string>

#include "Owners_win.h"

class DebugOutputListener {
 public:
  DebugOutputListener()
      : m_bufferReady(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY")),
        m_dataReady(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY")),
        m_mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBufferBytes,
                                     L"DBWIN_BUFFER")),
        m_view(m_mapping ? MapViewOfFile(m_mapping.Get(), FILE_MAP_READ, 0, 0, kBufferBytes)
                         : nullptr) {
    if (ok()) SetEvent(m_bufferReady.Get());
  }

  bool ok() const { return m_bufferReady && m_dataReady && m_view; }

  // Takes lines until one from processId holds piece, or the deadline passes.
  // Everything taken is kept in seen() for a failure message.
  bool WaitFor(DWORD processId, const std::string& piece, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
      const ULONGLONG now = GetTickCount64();
      if (now >= deadline) return false;
      if (WaitForSingleObject(m_dataReady.Get(), static_cast<DWORD>(deadline - now)) !=
          WAIT_OBJECT_0) {
        return false;
      }
      const auto* bytes = static_cast<const char*>(m_view.Get());
      DWORD from = 0;
      memcpy(&from, bytes, sizeof from);
      std::string text(bytes + sizeof from,
                       strnlen(bytes + sizeof from, kBufferBytes - sizeof from));
      SetEvent(m_bufferReady.Get());
      m_seen += std::to_string(from) + ": " + text;
      if (from == processId && text.find(piece) != std::string::npos) return true;
    }
  }

  const std::string& seen() const { return m_seen; }

 private:
  static constexpr DWORD kBufferBytes = 4096;
  win32::UniqueHandle m_bufferReady;
  win32::UniqueHandle m_dataReady;
  win32::UniqueHandle m_mapping;
  win32::UniqueMappedView<void> m_view;
  std::string m_seen;
};

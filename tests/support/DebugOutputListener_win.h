// Reads the debugger output of every process the way a debug-output viewer
// does: through the shared buffer "DBWIN_BUFFER" and its two events. One
// listener at a time on a machine (or Wine server). Writers wait for the
// listener to take each line, so a thread of its own takes them as they come.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Owners_win.h"

class DebugOutputListener {
 public:
  struct Line {
    DWORD processId;
    std::string text;
  };

  DebugOutputListener()
      : m_bufferReady(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY")),
        m_dataReady(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY")),
        m_mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBufferBytes,
                                     L"DBWIN_BUFFER")),
        m_view(m_mapping ? MapViewOfFile(m_mapping.Get(), FILE_MAP_READ, 0, 0, kBufferBytes)
                         : nullptr) {
    if (ok()) m_reader = std::thread([this] { Read(); });
  }
  ~DebugOutputListener() {
    m_stop = true;
    if (m_reader.joinable()) m_reader.join();
  }
  DebugOutputListener(const DebugOutputListener&) = delete;
  DebugOutputListener& operator=(const DebugOutputListener&) = delete;

  bool ok() const { return m_bufferReady && m_dataReady && m_view; }

  // Whether a line from processId that holds piece comes by the deadline.
  bool WaitFor(DWORD processId, const std::string& piece, DWORD timeoutMs) const {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    do {
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Line& line : m_lines) {
          if (line.processId == processId && line.text.find(piece) != std::string::npos)
            return true;
        }
      }
      Sleep(20);
    } while (GetTickCount64() < deadline);
    return false;
  }

  // Everything taken so far, one "process: text" a line, for a failure message.
  std::string Seen() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string seen;
    for (const Line& line : m_lines) seen += std::to_string(line.processId) + ": " + line.text;
    return seen;
  }

 private:
  static constexpr DWORD kBufferBytes = 4096;

  void Read() {
    const auto* bytes = static_cast<const char*>(m_view.Get());
    SetEvent(m_bufferReady.Get());
    while (!m_stop) {
      if (WaitForSingleObject(m_dataReady.Get(), 50) != WAIT_OBJECT_0) continue;
      Line line;
      std::memcpy(&line.processId, bytes, sizeof line.processId);
      const char* text = bytes + sizeof line.processId;
      line.text.assign(text, strnlen(text, kBufferBytes - sizeof line.processId));
      SetEvent(m_bufferReady.Get());
      std::lock_guard<std::mutex> lock(m_mutex);
      m_lines.push_back(std::move(line));
    }
  }

  win32::UniqueHandle m_bufferReady;
  win32::UniqueHandle m_dataReady;
  win32::UniqueHandle m_mapping;
  win32::UniqueMappedView<void> m_view;
  mutable std::mutex m_mutex;
  std::vector<Line> m_lines;
  std::atomic<bool> m_stop{false};
  std::thread m_reader;
};

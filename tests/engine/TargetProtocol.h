// How the tests talk to engine_target.exe, the program whose window a test
// hooks from another process.
//
//   engine_target.exe <reply window>
// creates a hidden window, posts kTargetReady (lParam: that window) to the
// reply window, records every message the window receives that the engine
// reads or posts, and on kTargetReport (wParam: a count) sends the record
// back to the reply window as WM_COPYDATA (dwData kTargetRecordData, an
// array of RecordedMessage) as soon as it holds at least that many. On
// kTargetKillTimer it stops its window's timer wParam and returns what
// KillTimer returned.
#pragma once

#include <cstdint>

constexpr unsigned kTargetReady = 0x8000 + 0x301;   // WM_APP + 0x301
constexpr unsigned kTargetReport = 0x8000 + 0x302;  // WM_APP + 0x302
constexpr unsigned kTargetKillTimer = 0x8000 + 0x303;
constexpr uintptr_t kTargetRecordData = 0x7452;

struct RecordedMessage {
  uint32_t message;
  uint32_t wParam;
  uint32_t lParam;
  bool operator==(const RecordedMessage& other) const {
    return message == other.message && wParam == other.wParam && lParam == other.lParam;
  }
};

// How the tests talk to engine_target.exe, the program whose window a test
// hooks from another process.
//
//   engine_target.exe <reply window>
// creates a hidden window, posts kTargetReady (lParam: that window) to the
// reply window, records what IsRecordedMessage keeps with how it arrived,
// and on kTargetReport (wParam: a count) sends the record back to the reply
// window as WM_COPYDATA (dwData kTargetRecordData, an array of SeenMessage
// of MessageRecord_win.h) as soon as it holds at least that many. On
// kTargetKillTimer it stops its window's timer wParam and returns what
// KillTimer returned. On kTargetCountHandles it returns how many handles
// its process holds; on kTargetCountThreads how many threads have started in
// it since it began (each seen by its own start, however short it lived)
// with wParam 0, how many run now with wParam 1; on kTargetPrivateBytes the
// bytes of private memory committed in it. On kTargetSleep its thread
// sleeps wParam milliseconds.
#pragma once

#include <cstdint>

constexpr unsigned kTargetReady = 0x8000 + 0x301;   // WM_APP + 0x301
constexpr unsigned kTargetReport = 0x8000 + 0x302;  // WM_APP + 0x302
constexpr unsigned kTargetKillTimer = 0x8000 + 0x303;
constexpr unsigned kTargetCountHandles = 0x8000 + 0x304;
constexpr unsigned kTargetCountThreads = 0x8000 + 0x305;
constexpr unsigned kTargetPrivateBytes = 0x8000 + 0x306;
constexpr unsigned kTargetSleep = 0x8000 + 0x307;
constexpr uintptr_t kTargetRecordData = 0x7452;

// What the in-process engine tests share: the loaded library, recording
// windows and message-sequence checks.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "HookParams.h"
#include "ItemRecord.h"

using SetForWindowFunction = LONG_PTR (*)(const HookParams*);
using UnsetForWindowFunction = LONG (*)();

// Trundle.dll loaded from the test program's folder with LoadLibraryW.
struct EngineLibrary {
  EngineLibrary();
  ~EngineLibrary();
  HMODULE module = nullptr;
  SetForWindowFunction setForWindow = nullptr;
  UnsetForWindowFunction unsetForWindow = nullptr;
};

std::wstring EnginePath();

HookParams MakeHookParams(HWND window, const ItemRecord& item);
ItemRecord MakeItem(RotationAction rotation, TouchMode touch, uint16_t autoRepeat = 0,
                    uint32_t minRepeatTime = 0);

// One message as a recording window saw it.
struct Seen {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Seen& other) const {
    return window == other.window && message == other.message && wParam == other.wParam &&
           lParam == other.lParam;
  }
};
std::string Describe(const std::vector<Seen>& sequence);

// What recording windows return for every message they record.
constexpr LRESULT kRecorderResult = 0x5A5A;

// Windows of class "TrundleRecorder" record the sensor's messages, the keys
// and scrolls the engine posts, and WM_APP messages; everything else goes to
// DefWindowProcW.
HWND CreateRecorder(HWND parent = nullptr, DWORD style = 0);
WNDPROC RecorderProcedure();
std::vector<Seen>& Recorded();

// Dispatches every queued message; then returns the record and clears it.
std::vector<Seen> TakeRecorded();

// Dispatches messages until `count` messages are recorded or a few seconds
// have passed.
bool PumpUntilRecorded(size_t count);

#define EXPECT_SEQUENCE(expected, actual)                           \
  EXPECT_EQ(expected, actual) << "expected: " << Describe(expected) \
                              << "\n  actual: " << Describe(actual)

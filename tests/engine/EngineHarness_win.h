// What the in-process engine tests share: the loaded library, recording
// windows and message-sequence checks.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "HookParams.h"
#include "ItemRecord.h"
#include "Items.h"
#include "MessageRecord_win.h"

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
// An item with the page keys as its rotation keys.
ItemRecord MakeItem(RotationAction rotation, TouchMode touch, uint16_t autoRepeat = 0,
                    uint32_t minRepeatTime = 0);

// Registers a window class of this program with the procedure; false when
// it cannot (a class of that name is registered already).
bool RegisterWindowClass(const wchar_t* className, WNDPROC procedure);
// A window of that class, registered with the procedure on first use:
// top-level, WS_OVERLAPPEDWINDOW unless told, at 0,0.
HWND CreateClassWindow(const wchar_t* className, WNDPROC procedure, const wchar_t* title, int width,
                       int height, DWORD style = WS_OVERLAPPEDWINDOW);

// What recording windows return for every message they record.
constexpr LRESULT kRecorderResult = 0x5A5A;

// Windows of class "TrundleRecorder" record what IsRecordedMessage keeps,
// with how it arrived; everything else goes to DefWindowProcW.
HWND CreateRecorder(HWND parent = nullptr, DWORD style = 0);
WNDPROC RecorderProcedure();
std::vector<SeenMessage>& Recorded();

// Dispatches every queued message; then returns the record and clears it.
std::vector<SeenMessage> TakeRecorded();

// Dispatches messages until `count` messages are recorded or a few seconds
// have passed.
bool PumpUntilRecorded(size_t count);

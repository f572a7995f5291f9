// One trace line for each failing platform call:
//   TRUNDLE_TRACE_FAILURE("CreateFileW", GetLastError());
// writes "Trundle: CreateFileW failed: error 2 (0x00000002) at File_win.cpp:12"
// to the debugger output and hands the text (without "Trundle: ") to the
// sink the program installed: the agent's log. The last error is kept as it
// was, so the code after the trace sees the same value. Free of the C
// runtime, so that the engine traces the same way inside other programs.
#pragma once

#include <windows.h>

#include <cstdint>

namespace win32 {

// Takes a line's text; called on the thread that traced, at any time.
using TraceSink = void (*)(const char* text);

// The process's sink besides the debugger output; null for none.
void SetTraceSink(TraceSink sink);

void TraceFailure(const char* what, uint32_t code, const char* file, int line);
// The debugger output alone: for the calls that the sink itself makes.
void TraceFailureToDebugger(const char* what, uint32_t code, const char* file, int line);

}  // namespace win32

// what: the call that failed; code: its error (GetLastError(), an HRESULT,
// a status it returned).
#define TRUNDLE_TRACE_FAILURE(what, code) \
  ::win32::TraceFailure((what), static_cast<uint32_t>(code), __FILE__, __LINE__)
#define TRUNDLE_TRACE_FAILURE_TO_DEBUGGER(what, code) \
  ::win32::TraceFailureToDebugger((what), static_cast<uint32_t>(code), __FILE__, __LINE__)

/*
 * Turns a failed call into one line built in stack buffers, sends it to the debugger and then, for
 * TraceFailure only, to the installed sink. Both entry points share one routine and the sink
 * pointer is atomic, so it can be changed while other threads trace.
 */
#include "Trace_win.h"

#include <atomic>

#include "TraceText.h"

namespace {

std::atomic<win32::TraceSink> g_sink{nullptr};

constexpr char kDebuggerPrefix[] = "Trundle: ";

void Trace(const char* what, uint32_t code, const char* file, int line, bool toSink) {
  const DWORD lastError = GetLastError();
  char text[kTraceTextChars];
  FormatTraceText(text, sizeof text, what, code, file, line);
  // The text is ASCII but for what a caller names; anything else is shown as '?'.
  wchar_t wide[sizeof kDebuggerPrefix + kTraceTextChars + 1];
  size_t n = 0;
  for (const char* p = kDebuggerPrefix; *p != 0; ++p) wide[n++] = static_cast<wchar_t>(*p);
  for (const char* p = text; *p != 0; ++p) {
    // Plain char may be signed: without the cast 0xE9 would be negative, pass the test and not
    // become '?'.
    wide[n++] = static_cast<unsigned char>(*p) < 0x80 ? static_cast<wchar_t>(*p) : L'?';
  }
  wide[n++] = L'\n';
  wide[n] = 0;
  OutputDebugStringW(wide);
  if (toSink) {
    // Loaded once, so the pointer tested is the pointer called.
    if (win32::TraceSink sink = g_sink.load(std::memory_order_acquire)) sink(text);
  }
  SetLastError(lastError);
}

}  // namespace

namespace win32 {

void SetTraceSink(TraceSink sink) { g_sink.store(sink, std::memory_order_release); }

void TraceFailure(const char* what, uint32_t code, const char* file, int line) {
  Trace(what, code, file, line, true);
}

void TraceFailureToDebugger(const char* what, uint32_t code, const char* file, int line) {
  Trace(what, code, file, line, false);
}

}  // namespace win32

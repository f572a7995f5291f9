/*
 * Compares FormatTraceText's text and returned length with complete expected lines. The first test
 * varies the arguments in a buffer of the usual size, including null names and lines that are not
 * positive. The other two make the buffer too small for the text and check where it is cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "TraceText.h"

namespace {

struct TraceCase {
  const char* what;
  uint32_t code;
  const char* file;
  int line;
  const char* expected;
};

TEST(TraceText, NamesTheCallItsCodeAndWhere) {
  // Only what follows the last slash of either kind is kept of the path, so a path ending in a
  // slash leaves an empty name and " at :3". A null file drops the whole place, a line of 0 or
  // less drops just the number, and a null call name becomes "?" while an empty one stays empty.
  const TraceCase cases[] = {
      {"CreateFileW", 2, "/work/src/agent/LogFile_win.cpp", 14,
       "CreateFileW failed: error 2 (0x00000002) at LogFile_win.cpp:14"},
      {"CoCreateInstance", 0x80070005u, "C:\\src\\editor\\Pickers_win.cpp", 7,
       "CoCreateInstance failed: error 2147942405 (0x80070005) at Pickers_win.cpp:7"},
      {"WaitForSingleObject", 0xFFFFFFFFu, "mixed/folders\\Hook_win.cpp", 2147483647,
       "WaitForSingleObject failed: error 4294967295 (0xFFFFFFFF) at Hook_win.cpp:2147483647"},
      {"SetTimer", 0, "Wnd_win.cpp", 1, "SetTimer failed: error 0 (0x00000000) at Wnd_win.cpp:1"},
      {"RegisterClassW", 1410, "folder/", 3,
       "RegisterClassW failed: error 1410 (0x00000582) at :3"},
      {"OpenProcess", 5, nullptr, 12, "OpenProcess failed: error 5 (0x00000005)"},
      {"OpenProcess", 5, "a/b.cpp", 0, "OpenProcess failed: error 5 (0x00000005) at b.cpp"},
      {"OpenProcess", 5, "a/b.cpp", -4, "OpenProcess failed: error 5 (0x00000005) at b.cpp"},
      {nullptr, 87, "b.cpp", 9, "? failed: error 87 (0x00000057) at b.cpp:9"},
      {"", 6, "b.cpp", 9, " failed: error 6 (0x00000006) at b.cpp:9"},
  };
  for (const TraceCase& c : cases) {
    char out[kTraceTextChars];
    const size_t length = FormatTraceText(out, sizeof out, c.what, c.code, c.file, c.line);
    EXPECT_EQ(c.expected, std::string(out)) << c.expected;
    // The returned length leaves out the terminator.
    EXPECT_EQ(std::string(c.expected).size(), length) << c.expected;
  }
}

TEST(TraceText, IsCutShortToTheBufferAndStaysTerminated) {
  const std::string whole =
      "CreateNamedPipeW failed: error 231 (0x000000E7) at NavChannel_win.cpp:42";
  // Capacity 1 has room for the terminator alone, and whole.size() + 1 is the first that holds the
  // full text.
  for (size_t capacity :
       {size_t{1}, size_t{2}, size_t{17}, whole.size(), whole.size() + 1, whole.size() + 2}) {
    std::string out(capacity + 1, '#');  // one guard char past the buffer
    const size_t length = FormatTraceText(out.data(), capacity, "CreateNamedPipeW", 231,
                                          "navsensor/NavChannel_win.cpp", 42);
    // One char goes to the terminator: capacity 17 keeps the 16 letters of "CreateNamedPipeW".
    const size_t kept = capacity - 1 < whole.size() ? capacity - 1 : whole.size();
    EXPECT_EQ(kept, length) << capacity;
    EXPECT_EQ(whole.substr(0, kept), out.substr(0, length)) << capacity;
    EXPECT_EQ('\0', out[length]) << capacity;
    EXPECT_EQ('#', out[capacity]) << "wrote past the buffer at capacity " << capacity;
  }
}

TEST(TraceText, ALongNameIsCutAtTheLineLimit) {
  // At twice the buffer's size, the name alone fills it and nothing after the name appears.
  const std::string name(2 * kTraceTextChars, 'x');
  char out[kTraceTextChars];
  EXPECT_EQ(kTraceTextChars - 1, FormatTraceText(out, sizeof out, name.c_str(), 1, "f.cpp", 1));
  EXPECT_EQ(name.substr(0, kTraceTextChars - 1), std::string(out));
}

}  // namespace

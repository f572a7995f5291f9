// The text of a trace line for a failing platform call:
//   "CreateFileW failed: error 2 (0x00000002) at LogFile_win.cpp:14"
// The code in decimal and as eight hexadecimal digits (a Win32 error or an
// HRESULT reads well either way), the source file without its folders.
// Free of the C runtime and of allocation: the engine uses it inside other
// programs.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t kTraceTextChars = 256;

// Writes the text into out (capacity chars, at least 1), cut short when it
// does not fit and always terminated; answers its length. what null reads
// "?"; file null or line below 1 leaves out that part.
size_t FormatTraceText(char* out, size_t capacity, const char* what, uint32_t code,
                       const char* file, int line);

/*
 * Reads string-table texts and cuts out their newline-separated parts.
 */
#include "ResourceText_win.h"

std::wstring LoadResourceString(UINT id) {
  const wchar_t* text = nullptr;
  // A buffer size of 0 makes LoadStringW return a pointer into the resource, where no terminator
  // is promised, so length decides.
  int length = ::LoadStringW(::GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
  return length > 0 && text ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

std::wstring ResourceStringPart(UINT id, int index) {
  std::wstring text = LoadResourceString(id);
  size_t start = 0;
  for (int i = 0; i < index; ++i) {
    size_t next = text.find(L'\n', start);
    if (next == std::wstring::npos) return std::wstring();
    start = next + 1;
  }
  // For "a\nb\nc", index 1 has start 2 and end 3, giving "b"; index 3 returned empty above.
  size_t end = text.find(L'\n', start);
  return text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

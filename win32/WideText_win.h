// The same UTF-16 units seen as the portable core's char16_t and as the
// platform's wchar_t.
#pragma once

#include <windows.h>

#include <cwchar>
#include <string>
#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t holds UTF-16 units");

namespace win32 {

inline const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
inline wchar_t* Wide(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }
// The string's terminated units.
inline const wchar_t* Wide(const std::u16string& text) { return Wide(text.c_str()); }

inline const char16_t* Units(const wchar_t* text) {
  return reinterpret_cast<const char16_t*>(text);
}
inline char16_t* Units(wchar_t* text) { return reinterpret_cast<char16_t*>(text); }
// A terminated text up to its terminator.
inline std::u16string_view UnitsView(const wchar_t* text) {
  return std::u16string_view(Units(text), std::wcslen(text));
}

}  // namespace win32

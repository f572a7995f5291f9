// A path of the Linux file system as Wine sees it: on drive Z:, with
// backslashes. The build hands the tests their programs' paths this way.
#pragma once

#include <string>

inline std::wstring HostPath(const char* linuxPath) {
  std::wstring path = L"Z:";
  for (const char* p = linuxPath; *p; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
  return path;
}

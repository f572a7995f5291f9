// The bytes of one resource of a module, read in place: a resource stays
// loaded as long as its module.
#pragma once

#include <windows.h>

#include <cstddef>

#include "Trace_win.h"

namespace win32 {

struct ResourceBytes {
  bool found = false;          // the module has the resource
  const void* data = nullptr;  // null when not found or not loaded
  size_t size = 0;
};

inline ResourceBytes FindResourceBytes(HMODULE module, LPCWSTR type, UINT id) {
  ResourceBytes bytes;
  HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), type);
  if (!found) return bytes;
  bytes.found = true;
  HGLOBAL loaded = ::LoadResource(module, found);
  bytes.data = loaded ? ::LockResource(loaded) : nullptr;
  if (!bytes.data) TRUNDLE_TRACE_FAILURE("LoadResource", GetLastError());
  bytes.size = ::SizeofResource(module, found);
  return bytes;
}

}  // namespace win32

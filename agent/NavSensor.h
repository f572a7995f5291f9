// Adapter for the wheel sensor's library "HTCAPI.dll": loading it, the two
// call sequences that register a window and set its modes, and unloading.
// The library is reached through a small loader seam so that the sequences
// run against fakes in the native tests.
#pragma once

#include <cstdint>

#include "NavContract.h"

using NavWindow = void*;
using NavOpenFunction = uint32_t (*)(NavWindow window, uint32_t argument);
using NavSetModeFunction = uint32_t (*)(NavWindow window, uint32_t mode);
using NavCloseFunction = uint32_t (*)(uint32_t mode);

class NavLibraryLoader {
 public:
  virtual ~NavLibraryLoader() = default;
  virtual void* Load(const char16_t* name) = 0;  // null when missing
  virtual void* Find(void* module, const char* name) = 0;
  virtual void Free(void* module) = 0;
};

struct NavAdapter {
  void* module = nullptr;
  NavOpenFunction open = nullptr;
  NavSetModeFunction setMode = nullptr;
  NavCloseFunction close = nullptr;
};

// True when the library and all three functions were found. On false the
// library stays loaded; the agent ends right afterwards.
bool NavLoad(NavAdapter& nav, NavLibraryLoader& loader);
// Close 5, close 4, open with 1, mode 4, mode 5; true when all reported 1.
bool NavArm(const NavAdapter& nav, NavWindow window);
// Close 5, close 4, open with 1, mode 4; true when both reported 1.
bool NavRearm(const NavAdapter& nav, NavWindow window);
// Close 5, close 4: no window gets the sensor's messages any more.
void NavDisarm(const NavAdapter& nav);
// Frees the library; no sensor function is called.
void NavUnload(NavAdapter& nav, NavLibraryLoader& loader);

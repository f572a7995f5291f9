// Loads the sensor library from the agent's own folder, never from the
// current folder or the PATH, and finds its exports by name.
#pragma once

#include "NavLibrarySensor.h"

class Win32NavLoader : public NavLibraryLoader {
 public:
  void* Load(const char16_t* name) override;
  void* Find(void* module, const char* name) override;
  void Free(void* module) override;
};

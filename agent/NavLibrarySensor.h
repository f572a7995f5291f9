// The sensor behind the library "HTCAPI.dll": loading it, the two call
// sequences that register a window and set its modes, the one that closes
// both modes, and unloading. The library is reached through a small loader
// seam so that the sequences run against fakes in the native tests.
#pragma once

#include <cstdint>

#include "NavContract.h"
#include "NavSensor.h"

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

class NavLibrarySensor : public NavSensor {
 public:
  explicit NavLibrarySensor(NavLibraryLoader& loader) : m_loader(loader) {}

  // True when the library and all three functions were found. On false the
  // library stays loaded; the agent ends right afterwards.
  bool Load() override;
  // "Unable to load HTC API DLL", and that the agent quits.
  const char16_t* LoadFailureText() const override;
  // Close 5, close 4, open with 1, mode 4, mode 5; true when all reported 1.
  bool Arm(WindowRef window) override;
  // Close 5, close 4, open with 1, mode 4; true when both reported 1.
  bool Rearm(WindowRef window) override;
  // Close 5, close 4; without the library nothing.
  void Disarm() override;
  // Frees the library; no sensor function is called.
  void Unload() override;

 private:
  void CloseModes();
  bool OpenWithRotation(NavWindow window);

  NavLibraryLoader& m_loader;
  void* m_module = nullptr;
  NavOpenFunction m_open = nullptr;
  NavSetModeFunction m_setMode = nullptr;
  NavCloseFunction m_close = nullptr;
};

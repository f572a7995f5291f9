#include "NavLibrarySensor.h"

namespace {

constexpr char16_t kNoLibraryText[] = u"Unable to load HTC API DLL\nTrundle will now quit!";

NavWindow AsNavWindow(WindowRef window) { return reinterpret_cast<NavWindow>(window); }

}  // namespace

bool NavLibrarySensor::Load() {
  m_module = m_loader.Load(kNavLibraryName);
  if (!m_module) return false;
  m_open = reinterpret_cast<NavOpenFunction>(m_loader.Find(m_module, kNavOpenExport));
  m_setMode = reinterpret_cast<NavSetModeFunction>(m_loader.Find(m_module, kNavSetModeExport));
  m_close = reinterpret_cast<NavCloseFunction>(m_loader.Find(m_module, kNavCloseExport));
  return m_open && m_setMode && m_close;
}

const char16_t* NavLibrarySensor::LoadFailureText() const { return kNoLibraryText; }

void NavLibrarySensor::CloseModes() {
  m_close(kNavModeTouch);
  m_close(kNavModeRotation);
}

bool NavLibrarySensor::OpenWithRotation(NavWindow window) {
  CloseModes();
  return m_open(window, kNavOpenArgument) == kNavSuccess &&
         m_setMode(window, kNavModeRotation) == kNavSuccess;
}

bool NavLibrarySensor::Arm(WindowRef window) {
  return OpenWithRotation(AsNavWindow(window)) &&
         m_setMode(AsNavWindow(window), kNavModeTouch) == kNavSuccess;
}

bool NavLibrarySensor::Rearm(WindowRef window) { return OpenWithRotation(AsNavWindow(window)); }

void NavLibrarySensor::Disarm() {
  if (m_close) CloseModes();
}

void NavLibrarySensor::Unload() {
  if (m_module) m_loader.Free(m_module);
  m_module = nullptr;
  m_open = nullptr;
  m_setMode = nullptr;
  m_close = nullptr;
}

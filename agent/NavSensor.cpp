#include "NavSensor.h"

bool NavLoad(NavAdapter& nav, NavLibraryLoader& loader) {
  nav.module = loader.Load(kNavLibraryName);
  if (!nav.module) return false;
  nav.open = reinterpret_cast<NavOpenFunction>(loader.Find(nav.module, kNavOpenExport));
  nav.setMode = reinterpret_cast<NavSetModeFunction>(loader.Find(nav.module, kNavSetModeExport));
  nav.close = reinterpret_cast<NavCloseFunction>(loader.Find(nav.module, kNavCloseExport));
  return nav.open && nav.setMode && nav.close;
}

namespace {

bool OpenWithRotation(const NavAdapter& nav, NavWindow window) {
  nav.close(kNavModeTouch);
  nav.close(kNavModeRotation);
  return nav.open(window, kNavOpenArgument) == kNavSuccess &&
         nav.setMode(window, kNavModeRotation) == kNavSuccess;
}

}  // namespace

bool NavArm(const NavAdapter& nav, NavWindow window) {
  return OpenWithRotation(nav, window) && nav.setMode(window, kNavModeTouch) == kNavSuccess;
}

bool NavRearm(const NavAdapter& nav, NavWindow window) { return OpenWithRotation(nav, window); }

void NavDisarm(const NavAdapter& nav) {
  if (!nav.close) return;
  nav.close(5);
  nav.close(4);
}

void NavUnload(NavAdapter& nav, NavLibraryLoader& loader) {
  if (nav.module) loader.Free(nav.module);
  nav = NavAdapter{};
}

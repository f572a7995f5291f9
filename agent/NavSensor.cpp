#include "NavSensor.h"

bool NavLoad(NavAdapter& nav, NavLibraryLoader& loader) {
  nav.module = loader.Load(kNavLibraryName);
  if (!nav.module) return false;
  nav.open = reinterpret_cast<NavOpenFunction>(loader.Find(nav.module, "HTCNavOpen"));
  nav.setMode = reinterpret_cast<NavSetModeFunction>(loader.Find(nav.module, "HTCNavSetMode"));
  nav.close = reinterpret_cast<NavCloseFunction>(loader.Find(nav.module, "HTCNavClose"));
  return nav.open && nav.setMode && nav.close;
}

namespace {

bool OpenWithRotation(const NavAdapter& nav, NavWindow window) {
  nav.close(5);
  nav.close(4);
  return nav.open(window, 1) == 1 && nav.setMode(window, 4) == 1;
}

}  // namespace

bool NavArm(const NavAdapter& nav, NavWindow window) {
  return OpenWithRotation(nav, window) && nav.setMode(window, 5) == 1;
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

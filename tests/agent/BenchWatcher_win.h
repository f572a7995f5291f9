// The agent's watcher run by a benchmark in its own process: the Win32
// platform with the window in front chosen by the benchmark and no sensor,
// the one default rule, and the built engine.
#pragma once

#include <string>

#include "Configuration.h"
#include "FileAccess.h"
#include "HostPath.h"
#include "Watcher.h"
#include "WatcherPlatform_win.h"

// The Win32 platform with the window in front chosen by the benchmark and
// no sensor.
class BenchPlatform : public Win32WatcherPlatform {
 public:
  explicit BenchPlatform(const NavAdapter& nav) : Win32WatcherPlatform(nav) {}
  WindowRef front = 0;
  WindowRef ForegroundWindow() override { return front; }
  bool NavArm(WindowRef) override { return true; }
  bool NavRearm(WindowRef) override { return true; }
  void NavDisarm() override {}
};

inline Configuration DefaultRuleOnly() {
  Configuration config;
  config.items = {MakeDefaultRecord()};
  return config;
}

// A watcher on a platform of the BenchPlatform kind, with the default rule.
template <class Platform>
struct BenchWatcher {
  Configuration config = DefaultRuleOnly();
  NavAdapter nav;
  Platform platform{nav};
  Watcher watcher{platform, config, PlatformFiles()};
};

// The built engine's path, as the agent's tick passes it.
inline std::u16string BuiltEnginePath(const char* linuxPath) {
  std::wstring engine = HostPath(linuxPath);
  return std::u16string(engine.begin(), engine.end());
}

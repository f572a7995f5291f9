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

// The Win32 platform with the window in front chosen by the benchmark.
class BenchPlatform : public Win32WatcherPlatform {
 public:
  WindowRef front = 0;
  WindowRef ForegroundWindow() override { return front; }
};

// A sensor that takes every window and calls nothing.
class SilentSensor : public NavSensor {
 public:
  bool Load() override { return true; }
  const char16_t* LoadFailureText() const override { return u""; }
  bool Arm(WindowRef) override { return true; }
  bool Rearm(WindowRef) override { return true; }
  void Disarm() override {}
  void Unload() override {}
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
  Platform platform;
  SilentSensor sensor;
  Watcher watcher{platform, sensor, config, PlatformFiles()};
};

// The built engine's path, as the agent's tick passes it.
inline std::u16string BuiltEnginePath(const char* linuxPath) {
  std::wstring engine = HostPath(linuxPath);
  return std::u16string(engine.begin(), engine.end());
}

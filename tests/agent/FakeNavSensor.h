// A sensor that records each call as a line such as "NavArm w21" into a
// list it shares with the fakes of the platform, so that a test sees the
// calls of both in their order.
#pragma once

#include <string>
#include <vector>

#include "NavSensor.h"

class FakeNavSensor : public NavSensor {
 public:
  explicit FakeNavSensor(std::vector<std::string>& calls) : m_calls(&calls) {}

  bool loads = true;  // what Load answers

  bool Load() override {
    m_calls->push_back("NavLoad");
    return loads;
  }
  const char16_t* LoadFailureText() const override { return u"The fake sensor did not load"; }
  bool Arm(WindowRef window) override {
    m_calls->push_back("NavArm w" + std::to_string(window));
    return true;
  }
  bool Rearm(WindowRef window) override {
    m_calls->push_back("NavRearm w" + std::to_string(window));
    return true;
  }
  void Disarm() override { m_calls->push_back("NavDisarm"); }
  void Unload() override { m_calls->push_back("NavUnload"); }

 private:
  std::vector<std::string>* m_calls;
};

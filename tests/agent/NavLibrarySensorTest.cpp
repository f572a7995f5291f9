// The library sensor's call sequences against a recording fake library.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "NavLibrarySensor.h"

namespace {

std::vector<std::string> calls;
uint32_t openResult = 1;
std::map<uint32_t, uint32_t> setModeResult;  // mode -> result, 1 when absent

constexpr WindowRef kWindow = 0x1234;

uint32_t FakeOpen(NavWindow window, uint32_t argument) {
  calls.push_back("open " + std::to_string(reinterpret_cast<uintptr_t>(window)) + " " +
                  std::to_string(argument));
  return openResult;
}
uint32_t FakeSetMode(NavWindow window, uint32_t mode) {
  calls.push_back("mode " + std::to_string(reinterpret_cast<uintptr_t>(window)) + " " +
                  std::to_string(mode));
  auto it = setModeResult.find(mode);
  return it == setModeResult.end() ? 1 : it->second;
}
uint32_t FakeClose(uint32_t mode) {
  calls.push_back("close " + std::to_string(mode));
  return 0;  // never examined
}

class FakeLoader : public NavLibraryLoader {
 public:
  bool present = true;
  std::map<std::string, void*> exports = {{"HTCNavOpen", reinterpret_cast<void*>(&FakeOpen)},
                                          {"HTCNavSetMode", reinterpret_cast<void*>(&FakeSetMode)},
                                          {"HTCNavClose", reinterpret_cast<void*>(&FakeClose)}};
  std::vector<std::string> log;
  int module = 0;

  void* Load(const char16_t* name) override {
    log.push_back(std::u16string(name) == u"HTCAPI.dll" ? "load HTCAPI.dll" : "load other");
    return present ? &module : nullptr;
  }
  void* Find(void* m, const char* name) override {
    log.push_back(std::string("find ") + name + (m == &module ? "" : " in a wrong module"));
    auto it = exports.find(name);
    return it == exports.end() ? nullptr : it->second;
  }
  void Free(void* m) override { log.push_back(m == &module ? "free" : "free wrong module"); }
};

using Lines = std::vector<std::string>;

class NavLibrarySensorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    openResult = 1;
    setModeResult.clear();
  }
  FakeLoader m_loader;
  NavLibrarySensor m_sensor{m_loader};
};

const Lines kAllLookups = {"load HTCAPI.dll", "find HTCNavOpen", "find HTCNavSetMode",
                           "find HTCNavClose"};

TEST_F(NavLibrarySensorTest, LoadLooksUpAllThreeInOrder) {
  EXPECT_TRUE(m_sensor.Load());
  EXPECT_EQ(kAllLookups, m_loader.log);
  EXPECT_TRUE(calls.empty());
}

TEST_F(NavLibrarySensorTest, LoadFailsWhenAFunctionIsMissing) {
  for (const char* missing : {"HTCNavOpen", "HTCNavSetMode", "HTCNavClose"}) {
    SCOPED_TRACE(missing);
    FakeLoader partial;
    partial.exports.erase(missing);
    NavLibrarySensor sensor(partial);
    EXPECT_FALSE(sensor.Load());
    EXPECT_EQ(kAllLookups, partial.log);  // all three were still looked up
    sensor.Unload();                      // and the library stayed loaded
    EXPECT_EQ("free", partial.log.back());
  }
}

TEST_F(NavLibrarySensorTest, LoadFailsWithoutTheLibrary) {
  m_loader.present = false;
  EXPECT_FALSE(m_sensor.Load());
  EXPECT_EQ(Lines{"load HTCAPI.dll"}, m_loader.log);
  m_sensor.Unload();  // nothing loaded: nothing freed
  EXPECT_EQ(Lines{"load HTCAPI.dll"}, m_loader.log);
  EXPECT_EQ(std::u16string(u"Unable to load HTC API DLL\nTrundle will now quit!"),
            m_sensor.LoadFailureText());
}

TEST_F(NavLibrarySensorTest, ArmSequences) {
  struct Case {
    const char* what;
    uint32_t open;
    uint32_t mode4;
    uint32_t mode5;
    bool result;
    Lines calls;
  };
  const Lines full = {"close 5", "close 4", "open 4660 1", "mode 4660 4", "mode 4660 5"};
  const Case cases[] = {
      {"all succeed", 1, 1, 1, true, full},
      {"open fails", 0, 1, 1, false, {"close 5", "close 4", "open 4660 1"}},
      {"open gives 2", 2, 1, 1, false, {"close 5", "close 4", "open 4660 1"}},
      {"mode 4 fails", 1, 0, 1, false, {"close 5", "close 4", "open 4660 1", "mode 4660 4"}},
      {"mode 5 fails", 1, 1, 0, false, full},
  };
  ASSERT_TRUE(m_sensor.Load());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    openResult = c.open;
    setModeResult = {{4, c.mode4}, {5, c.mode5}};
    EXPECT_EQ(c.result, m_sensor.Arm(kWindow));
    EXPECT_EQ(c.calls, calls);
  }
}

TEST_F(NavLibrarySensorTest, RearmSequences) {
  struct Case {
    const char* what;
    uint32_t open;
    uint32_t mode4;
    bool result;
    Lines calls;
  };
  const Lines four = {"close 5", "close 4", "open 4660 1", "mode 4660 4"};
  const Case cases[] = {
      {"all succeed: exactly four calls", 1, 1, true, four},
      {"open fails", 0, 1, false, {"close 5", "close 4", "open 4660 1"}},
      {"mode 4 fails", 1, 0, false, four},
  };
  ASSERT_TRUE(m_sensor.Load());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    openResult = c.open;
    setModeResult = {{4, c.mode4}, {5, 0}};
    EXPECT_EQ(c.result, m_sensor.Rearm(kWindow));
    EXPECT_EQ(c.calls, calls);
  }
}

TEST_F(NavLibrarySensorTest, DisarmClosesBothModesAndOpensNothing) {
  ASSERT_TRUE(m_sensor.Load());
  m_sensor.Disarm();
  EXPECT_EQ((Lines{"close 5", "close 4"}), calls);
  calls.clear();
  NavLibrarySensor unloaded(m_loader);
  unloaded.Disarm();  // no library: no call
  EXPECT_TRUE(calls.empty());
}

TEST_F(NavLibrarySensorTest, UnloadFreesWithoutCallingTheSensor) {
  ASSERT_TRUE(m_sensor.Load());
  m_sensor.Unload();
  EXPECT_EQ("free", m_loader.log.back());
  EXPECT_TRUE(calls.empty());
  m_sensor.Unload();  // nothing loaded: nothing freed
  EXPECT_EQ(5u, m_loader.log.size());
  m_sensor.Disarm();  // and no function is left to call
  EXPECT_TRUE(calls.empty());
}

}  // namespace

// The sensor adapter's call sequences against a recording fake library.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "NavSensor.h"

namespace {

// The three fakes are plain functions, as the function pointers in the adapter require, so they
// have no object to record into. They share this list and the two result settings below, and a
// test reads the list to see the sensor calls in the order they were made.
std::vector<std::string> calls;
uint32_t openResult = 1;
std::map<uint32_t, uint32_t> setModeResult;  // mode -> result, 1 when absent

// The fakes print the handle in decimal, so 0x1234 shows up as 4660 in the expected lines, such as
// "open 4660 1".
NavWindow const kWindow = reinterpret_cast<NavWindow>(0x1234);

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
  // Erasing a name here makes Find return null for it, which is how a test takes one function away
  // from the library.
  std::map<std::string, void*> exports = {{"HTCNavOpen", reinterpret_cast<void*>(&FakeOpen)},
                                          {"HTCNavSetMode", reinterpret_cast<void*>(&FakeSetMode)},
                                          {"HTCNavClose", reinterpret_cast<void*>(&FakeClose)}};
  std::vector<std::string> log;
  // Only the address matters: it is the handle that Load gives out. Find and Free compare against
  // it and log a different line for another handle, so a mix-up fails the comparison of the logs.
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

class NavSensorTest : public ::testing::Test {
 protected:
  // The recorded calls and the results are globals that outlive a test, so they go back to
  // "everything succeeds" here. The adapter and the loader are members and come fresh with each
  // test.
  void SetUp() override {
    calls.clear();
    openResult = 1;
    setModeResult.clear();
  }
  NavAdapter m_nav;
  FakeLoader m_loader;
};

const Lines kAllLookups = {"load HTCAPI.dll", "find HTCNavOpen", "find HTCNavSetMode",
                           "find HTCNavClose"};

TEST_F(NavSensorTest, LoadLooksUpAllThreeInOrder) {
  EXPECT_TRUE(NavLoad(m_nav, m_loader));
  EXPECT_EQ(kAllLookups, m_loader.log);
  EXPECT_TRUE(calls.empty());
}

TEST_F(NavSensorTest, LoadFailsWhenAFunctionIsMissing) {
  for (const char* missing : {"HTCNavOpen", "HTCNavSetMode", "HTCNavClose"}) {
    SCOPED_TRACE(missing);
    FakeLoader partial;
    partial.exports.erase(missing);
    NavAdapter adapter;
    EXPECT_FALSE(NavLoad(adapter, partial));
    EXPECT_EQ(kAllLookups, partial.log);  // all three were still looked up
    EXPECT_NE(nullptr, adapter.module);   // and the library stays loaded
  }
}

TEST_F(NavSensorTest, LoadFailsWithoutTheLibrary) {
  m_loader.present = false;
  EXPECT_FALSE(NavLoad(m_nav, m_loader));
  EXPECT_EQ(Lines{"load HTCAPI.dll"}, m_loader.log);
}

TEST_F(NavSensorTest, ArmSequences) {
  struct Case {
    const char* what;
    uint32_t open;
    uint32_t mode4;
    uint32_t mode5;
    bool result;
    Lines calls;
  };
  // Touch (5) is closed before rotation (4), and the modes are set the other way round after the
  // open. A failing call ends the sequence, so each failing row expects a list that stops at that
  // call. The row where open gives 2 shows that only 1 counts as success, not just any nonzero
  // result.
  const Lines full = {"close 5", "close 4", "open 4660 1", "mode 4660 4", "mode 4660 5"};
  const Case cases[] = {
      {"all succeed", 1, 1, 1, true, full},
      {"open fails", 0, 1, 1, false, {"close 5", "close 4", "open 4660 1"}},
      {"open gives 2", 2, 1, 1, false, {"close 5", "close 4", "open 4660 1"}},
      {"mode 4 fails", 1, 0, 1, false, {"close 5", "close 4", "open 4660 1", "mode 4660 4"}},
      {"mode 5 fails", 1, 1, 0, false, full},
  };
  ASSERT_TRUE(NavLoad(m_nav, m_loader));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The adapter stays loaded from row to row, so only the recorded calls are cleared. Arming
    // after a failed row still begins with both closes.
    calls.clear();
    openResult = c.open;
    setModeResult = {{4, c.mode4}, {5, c.mode5}};
    EXPECT_EQ(c.result, NavArm(m_nav, kWindow));
    EXPECT_EQ(c.calls, calls);
  }
}

TEST_F(NavSensorTest, RearmSequences) {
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
  ASSERT_TRUE(NavLoad(m_nav, m_loader));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    openResult = c.open;
    // Mode 5 is set to fail, so a re-arm that asked for touch would show both in the list of calls
    // and in its result.
    setModeResult = {{4, c.mode4}, {5, 0}};
    EXPECT_EQ(c.result, NavRearm(m_nav, kWindow));
    EXPECT_EQ(c.calls, calls);
  }
}

TEST_F(NavSensorTest, DisarmClosesBothModesAndOpensNothing) {
  ASSERT_TRUE(NavLoad(m_nav, m_loader));
  NavDisarm(m_nav);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ((Lines{"close 5", "close 4"}), calls);
  calls.clear();
  NavAdapter unloaded;
  NavDisarm(unloaded);  // no library: no call
  EXPECT_TRUE(calls.empty());
}

TEST_F(NavSensorTest, UnloadFreesWithoutCallingTheSensor) {
  ASSERT_TRUE(NavLoad(m_nav, m_loader));
  NavUnload(m_nav, m_loader);
  EXPECT_EQ("free", m_loader.log.back());
  // Unloading makes no close call by itself, and it clears the function pointers. Closing the
  // modes therefore takes a NavDisarm before the unload.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(nullptr, m_nav.module);
  EXPECT_EQ(nullptr, m_nav.open);
  NavUnload(m_nav, m_loader);  // nothing loaded: nothing freed
  // Four lines from loading and one "free" make five; a second free would make six.
  EXPECT_EQ(5u, m_loader.log.size());
}

}  // namespace

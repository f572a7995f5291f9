// The stand-in sensor library under Wine: registration through its exports,
// messages delivered to the registered window, the control channel and navctl.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "NavChannelServer_win.h"
#include "NavChannel_win.h"
#include "NavProtocol.h"
#include "ObjectSecurity_win.h"
#include "Owners_win.h"
#include "WineTestSupport_win.h"

namespace {

using OpenFn = DWORD (*)(HWND, DWORD);
using SetModeFn = DWORD (*)(HWND, DWORD);
using CloseFn = DWORD (*)(DWORD);

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Windows runs a window procedure on the thread that created the window, here the test's own
// thread. The list therefore needs no lock, but it only grows while that thread dispatches
// messages.
std::vector<Received> received;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kNavRotateMessage || message == kNavTouchMessage) {
    received.push_back({message, wParam, lParam});
    // The two sensor messages end here and don't reach DefWindowProcW.
    return 1;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class NavSensorWine : public ::testing::Test {
 protected:
  void SetUp() override {
    m_library = LoadLibraryW(HostPath(TRUNDLE_HTCAPI_PATH).c_str());
    ASSERT_NE(nullptr, m_library);
    m_open = reinterpret_cast<OpenFn>(GetProcAddress(m_library, kNavOpenExport));
    m_setMode = reinterpret_cast<SetModeFn>(GetProcAddress(m_library, kNavSetModeExport));
    m_close = reinterpret_cast<CloseFn>(GetProcAddress(m_library, kNavCloseExport));
    ASSERT_TRUE(m_open && m_setMode && m_close);
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"NavSensorWineTarget";
    // The result is not checked because a later test in the same process finds the class already
    // registered. That call fails, yet the class can still be used, and the check on the window
    // below catches a real failure.
    RegisterClassW(&wc);
    m_window = CreateWindowExW(0, wc.lpszClassName, L"target", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                               nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, m_window);
    // The channel thread starts with the library; wait until it answers.
    ASSERT_TRUE(WaitUntil([] { return NavRequest("status", nullptr, 200); }));
    received.clear();
  }
  void TearDown() override {
    // TearDown runs even when an assertion in SetUp has failed, so there may be no window yet.
    if (m_window) DestroyWindow(m_window);
  }

  // Without an answer this records a failure and returns an empty string, so the caller's
  // comparison fails too and the test goes on.
  std::string Ask(const std::string& request) {
    std::string reply;
    EXPECT_TRUE(NavRequest(request, &reply)) << request;
    return reply;
  }

  // Closing both modes first makes this work from any earlier registration. A failed ASSERT
  // returns from this function only, and the test that called it carries on.
  void Arm() {
    m_close(kNavModeTouch);
    m_close(kNavModeRotation);
    ASSERT_EQ(kNavSuccess, m_open(m_window, kNavOpenArgument));
    ASSERT_EQ(kNavSuccess, m_setMode(m_window, kNavModeRotation));
    ASSERT_EQ(kNavSuccess, m_setMode(m_window, kNavModeTouch));
  }

  HMODULE m_library = nullptr;
  OpenFn m_open = nullptr;
  SetModeFn m_setMode = nullptr;
  CloseFn m_close = nullptr;
  HWND m_window = nullptr;
};

TEST_F(NavSensorWine, DeliversRotationAndTouchToTheRegisteredWindow) {
  // Before the window is registered a turn has nowhere to go. That is answered with "off", which
  // differs from the "error" for a request that can't be parsed.
  EXPECT_EQ("off", Ask("turn 1"));
  Arm();
  char expected[64];
  // The status prints the window in upper-case hexadecimal, followed by the modes that are on and
  // the number of successful opens, here the one made by Arm.
  snprintf(expected, sizeof expected, "window 0x%llX modes 4 5 opens 1",
           static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(m_window)));
  EXPECT_EQ(expected, Ask("status"));

  EXPECT_EQ("ok 2", Ask("turn 2"));
  EXPECT_EQ("ok -1", Ask("turn -1"));
  EXPECT_EQ("ok", Ask("press 26"));
  EXPECT_EQ("ok", Ask("release"));
  EXPECT_EQ("ok", Ask("press 255"));
  // A turn posts one message per step, so the five requests make 2 + 1 + 1 + 1 + 1 = 6 messages.
  // They are posted to the window and arrive after the replies, hence the wait.
  ASSERT_TRUE(WaitUntil([] { return received.size() >= 6; }));
  struct Want {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // The release request names no position; its message carries 26, the position of the press
  // before it.
  const Want want[] = {{kNavRotateMessage, kNavClockwise, 0},
                       {kNavRotateMessage, kNavClockwise, 0},
                       {kNavRotateMessage, kNavCounterClockwise, 0},
                       {kNavTouchMessage, kNavTouchPress, NavTouchLParam(26)},
                       {kNavTouchMessage, kNavTouchRelease, NavTouchLParam(26)},
                       {kNavTouchMessage, kNavTouchPress, NavTouchLParam(kNavCentre)}};
  ASSERT_EQ(6u, received.size());
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(want[i].message, received[i].message) << i;
    EXPECT_EQ(want[i].wParam, received[i].wParam) << i;
    EXPECT_EQ(want[i].lParam, received[i].lParam) << i;
  }
}

TEST_F(NavSensorWine, ModesDecideWhatIsDelivered) {
  Arm();
  m_close(kNavModeTouch);  // rotation only, as after a re-arm for the shell
  EXPECT_EQ("off", Ask("press 8"));
  EXPECT_EQ("ok 1", Ask("turn 1"));
  // With touch already closed, this closes the last mode and the window's registration goes with
  // it. That is why setting a mode further down returns 0 until there is another open.
  m_close(kNavModeRotation);
  EXPECT_EQ("off", Ask("turn 1"));
  EXPECT_EQ(0u, m_open(reinterpret_cast<HWND>(0x12345678), kNavOpenArgument));  // not a window
  EXPECT_EQ(0u, m_setMode(m_window, kNavModeRotation));                         // not registered
  EXPECT_EQ("error", Ask("spin 3"));
}

TEST_F(NavSensorWine, NavctlPrintsTheReplyAndTellsByItsExitCode) {
  Arm();
  struct Case {
    const wchar_t* args;
    long code;
    const char* output;
  };
  for (Case c : {Case{L"turn 3", 0, "ok 3"}, Case{L"bogus", 2, ""}}) {
    OwnedProcess navctl;
    ASSERT_TRUE(
        navctl.Start(L"\"" + HostPath(TRUNDLE_NAVCTL_PATH) + L"\" " + c.args, nullptr, true));
    // The reply needs this thread's channel, which runs on its own thread.
    EXPECT_EQ(c.code, navctl.Wait());
    std::string out = navctl.ReadOutput();
    // An empty output in the table means that the text is not checked. Otherwise the reply need
    // only come first, so a line end after it does no harm.
    if (*c.output) {
      EXPECT_EQ(0u, out.find(c.output)) << out;
    }
  }
  // The three messages are the steps of "turn 3"; the bogus request must add none.
  EXPECT_TRUE(WaitUntil([] { return received.size() == 3; }));
  m_close(kNavModeTouch);
  m_close(kNavModeRotation);
  OwnedProcess off;
  ASSERT_TRUE(off.Start(L"\"" + HostPath(TRUNDLE_NAVCTL_PATH) + L"\" turn 1", nullptr, true));
  // Exit code 1 stands for a request that was understood but answered "off", unlike the 2 for one
  // that navctl can't use.
  EXPECT_EQ(1, off.Wait());
}

// A client of the channel that the test drives by hand.
HANDLE OpenChannel() {
  HANDLE pipe = INVALID_HANDLE_VALUE;
  // Another client can take a free instance between the wait and the next CreateFileW, so both are
  // repeated until an open succeeds. On a timeout the result is INVALID_HANDLE_VALUE, which the
  // caller has to check.
  WaitUntil([&] {
    pipe = CreateFileW(kNavPipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                       nullptr);
    if (pipe == INVALID_HANDLE_VALUE) WaitNamedPipeW(kNavPipeName, 500);
    return pipe != INVALID_HANDLE_VALUE;
  });
  return pipe;
}

// Whether the sensor has dropped this client.
bool Dropped(HANDLE pipe) {
  DWORD available = 0;
  // Peeking fails once the server has disconnected or closed its end. It takes nothing out of the
  // pipe, so a client that is meant never to read its answer still hasn't read it.
  return !PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr);
}

TEST_F(NavSensorWine, ClientsThatHoldOnAreDroppedWhileOthersAreAnswered) {
  Arm();
  struct Case {
    const char* name;
    std::vector<std::string> holders;  // what each holding client sends; "" for nothing
  };
  const Case cases[] = {
      {"connected and silent", {""}},
      {"sent a request and never reads the answer", {"status"}},
      {"both at once", {"", "turn 1"}},
      {"an oversized request, never read", {std::string(4 * kNavMessageMax, 's')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<HANDLE> holders;
    for (const std::string& request : c.holders) {
      HANDLE pipe = OpenChannel();
      ASSERT_NE(INVALID_HANDLE_VALUE, pipe);
      holders.push_back(pipe);
      // This client only occupies its pipe instance and leaves the server waiting for a request.
      if (request.empty()) continue;
      DWORD written = 0;
      ASSERT_TRUE(
          WriteFile(pipe, request.data(), static_cast<DWORD>(request.size()), &written, nullptr) ||
          GetLastError() == ERROR_MORE_DATA);
    }
    // Everyone else is answered within a second, again and again.
    for (const char* request : {"status", "turn 1", "press 8", "release", "status", "turn -1"}) {
      // The holders are still connected during these requests. A server that dealt with one client
      // at a time would make them wait for the holders to be dropped, and the time limit would be
      // missed.
      const ULONGLONG start = GetTickCount64();
      std::string reply;
      EXPECT_TRUE(NavRequest(request, &reply, 1000)) << request;
      EXPECT_LT(GetTickCount64() - start, 1000u) << request;
      EXPECT_NE("", reply) << request;
    }
    OwnedProcess navctl;
    ASSERT_TRUE(navctl.Start(L"\"" + HostPath(TRUNDLE_NAVCTL_PATH) + L"\" status", nullptr, true));
    EXPECT_EQ(0, navctl.Wait());
    EXPECT_EQ(0u, navctl.ReadOutput().find("window 0x")) << "navctl status";
    // The holders themselves are dropped after about two seconds.
    for (HANDLE pipe : holders) {
      // The handle is closed only after the drop has been seen, since closing it earlier would end
      // the connection from this side and prove nothing. Ten seconds leave ample room over the
      // expected two.
      EXPECT_TRUE(WaitUntil([&] { return Dropped(pipe); }, 10000));
      CloseHandle(pipe);
    }
  }
}

TEST_F(NavSensorWine, MoreIdleClientsThanPlacesOnlyDelayOthers) {
  std::vector<HANDLE> idle;
  for (int i = 0; i < 12; ++i) {
    // There is no waiting here: when no instance is free the open fails at once and is skipped.
    // How many of the twelve are held therefore depends on how many instances the server offers at
    // that moment.
    HANDLE pipe = CreateFileW(kNavPipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (pipe != INVALID_HANDLE_VALUE) idle.push_back(pipe);
  }
  ASSERT_FALSE(idle.empty());
  // Once the idle ones are dropped there is room again.
  std::string reply;
  // The time allowed is well above the two seconds or so after which idle clients are dropped, so
  // the request can wait for a place.
  EXPECT_TRUE(NavRequest("status", &reply, 10000));
  EXPECT_EQ(0u, reply.find("window ")) << reply;
  for (HANDLE pipe : idle) {
    EXPECT_TRUE(WaitUntil([&] { return Dropped(pipe); }, 10000));
    CloseHandle(pipe);
  }
}

TEST_F(NavSensorWine, ChannelIsOpenToThisUserOnly) {
  HANDLE pipe = INVALID_HANDLE_VALUE;
  WaitUntil([&] {
    WaitNamedPipeW(kNavPipeName, 1000);
    // READ_CONTROL is the right needed to read the pipe's security descriptor, which the check
    // below examines.
    pipe = CreateFileW(kNavPipeName, GENERIC_READ | READ_CONTROL, 0, nullptr, OPEN_EXISTING, 0,
                       nullptr);
    return pipe != INVALID_HANDLE_VALUE;
  });
  ASSERT_NE(INVALID_HANDLE_VALUE, pipe);
  ACCESS_MASK allowed = 0;
  ExpectOnlyThisUserAllowed(pipe, &allowed);
}

// A server between two pipe instances: its owner mutex is there, no instance
// is. A client waits for the next instance within its time.
TEST(NavChannelClient, WaitsForTheNextInstanceOfAServerThatIsThere) {
  // The mutex must exist before the request starts, because its name is how the client tells a
  // server between instances from no server at all. Without it the request would fail at once, as
  // in the next test.
  win32::UniqueHandle owner(CreateMutexW(nullptr, FALSE, kNavChannelOwnerName));
  ASSERT_TRUE(owner);
  std::thread server([] {
    Sleep(300);  // the gap the client meets
    win32::UniqueFile pipe(CreateNamedPipeW(kNavPipeName, PIPE_ACCESS_DUPLEX,
                                            PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                                            1, kNavMessageMax, kNavMessageMax, 0, nullptr));
    // ERROR_PIPE_CONNECTED means that the client connected between the creation of the pipe and
    // this call, which is as good as a successful connect.
    if (!pipe || (!ConnectNamedPipe(pipe.Get(), nullptr) && GetLastError() != ERROR_PIPE_CONNECTED))
      return;
    char request[kNavMessageMax];
    DWORD moved = 0;
    ReadFile(pipe.Get(), request, sizeof request, &moved, nullptr);
    // The length 8 covers "window 0" without its terminating zero, so the reply compares equal
    // below.
    WriteFile(pipe.Get(), "window 0", 8, &moved, nullptr);
    ReadFile(pipe.Get(), request, sizeof request, &moved, nullptr);  // ends when the client closes
  });
  std::string reply;
  EXPECT_TRUE(NavRequest("status", &reply, 20000));
  EXPECT_EQ("window 0", reply);
  // The checks above are EXPECTs so that this line is reached after a failure: destroying a thread
  // that has not been joined ends the whole program.
  server.join();
}

// This needs a channel that nobody serves. A sensor library loaded in this or another process
// would answer and make the test fail. The request may take 20 seconds but must give up long
// before that.
TEST(NavChannelClient, WithoutAServerFailsAtOnce) {
  const ULONGLONG start = GetTickCount64();
  EXPECT_FALSE(NavRequest("status", nullptr, 20000));
  EXPECT_LT(GetTickCount64() - start, 10000u) << "waited for a channel that nobody serves";
}

}  // namespace

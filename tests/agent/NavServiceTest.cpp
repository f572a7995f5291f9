// The stand-in sensor's request handling: what each channel request
// delivers to which window and what it answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "NavContract.h"
#include "NavService.h"

namespace {

constexpr uintptr_t kWindow = 0x1A2B;

// "message wParam lParam xcount to window", or "-" when nothing is posted.
std::string Describe(const NavDelivery& d) {
  // The count alone decides whether anything is posted, so the window and message of an empty
  // delivery are not compared.
  if (d.count == 0) return "-";
  char text[96];
  snprintf(text, sizeof text, "%u 0x%llX 0x%llX x%u to 0x%llX", d.message,
           static_cast<unsigned long long>(d.wParam), static_cast<unsigned long long>(d.lParam),
           d.count, static_cast<unsigned long long>(d.window));
  return text;
}

// The reply is the one given when the whole delivery could be posted. Partial posting has its own
// tests below.
struct Exchange {
  const char* request;
  const char* delivery;
  const char* reply;
};

// The requests run in order on one service, so a row can depend on those before it, as a release
// does on the last press. Nothing is really posted: passing the full count to ReplyAfter plays a
// window that took every message.
void Expect(NavService& service, std::initializer_list<Exchange> exchanges) {
  for (const Exchange& e : exchanges) {
    SCOPED_TRACE(e.request);
    NavAnswer answer = service.Answer(e.request);
    EXPECT_EQ(e.delivery, Describe(answer.delivery));
    EXPECT_EQ(e.reply, answer.ReplyAfter(answer.delivery.count));
  }
}

// This is the agent's order of calls on the registry itself. Without touch the last step is left
// out, which leaves the state after a re-arm.
void Arm(NavRegistry& registry, uintptr_t window, bool touch) {
  registry.Close(kNavModeTouch);
  registry.Close(kNavModeRotation);
  registry.Open(window, kNavOpenArgument);
  registry.SetMode(window, kNavModeRotation);
  if (touch) registry.SetMode(window, kNavModeTouch);
}

TEST(NavService, RequestsDeliverToTheRegisteredWindow) {
  NavService service;
  Arm(service.registry(), kWindow, true);
  // A turn puts its direction in wParam and its size in the count, so "turn -3" is 0x900 three
  // times. A touch has its position in the upper half of lParam: 26 is 0x1A and gives 0x1A0000.
  // "turn 0" posts nothing but still succeeds, and a second release repeats the last position.
  Expect(service, {
                      {"turn 2", "1224 0x800 0x0 x2 to 0x1A2B", "ok 2"},
                      {"turn -3", "1224 0x900 0x0 x3 to 0x1A2B", "ok -3"},
                      {"turn +1", "1224 0x800 0x0 x1 to 0x1A2B", "ok 1"},
                      {"turn 0", "-", "ok 0"},
                      {"press 26", "1233 0x0 0x1A0000 x1 to 0x1A2B", "ok"},
                      {"release", "1233 0x1 0x1A0000 x1 to 0x1A2B", "ok"},
                      {"release", "1233 0x1 0x1A0000 x1 to 0x1A2B", "ok"},
                      {"press 255", "1233 0x0 0xFF0000 x1 to 0x1A2B", "ok"},
                      {"press 0", "1233 0x0 0x0 x1 to 0x1A2B", "ok"},
                      {"release", "1233 0x1 0x0 x1 to 0x1A2B", "ok"},
                      {"status", "-", "window 0x1A2B modes 4 5 opens 1"},
                      {"spin 3", "-", "error"},
                      {"turn 1001", "-", "error"},
                      {"", "-", "error"},
                  });
}

TEST(NavService, ModesDecideWhatIsDelivered) {
  NavService service;
  Expect(service, {
                      {"turn 1", "-", "off"},
                      {"press 8", "-", "off"},
                      {"release", "-", "off"},
                      {"status", "-", "window 0x0 modes opens 0"},
                  });
  Arm(service.registry(), kWindow, false);  // rotation only, as after a re-arm
  Expect(service, {
                      {"press 8", "-", "off"},
                      {"turn 1", "1224 0x800 0x0 x1 to 0x1A2B", "ok 1"},
                      {"status", "-", "window 0x1A2B modes 4 opens 1"},
                  });
  // Rotation was the only mode on, so closing it also drops the window. The count of opens stays
  // and reaches 2 with the next Arm.
  service.registry().Close(kNavModeRotation);
  Expect(service, {
                      {"turn 1", "-", "off"},
                      {"status", "-", "window 0x0 modes opens 1"},
                  });
  // This handle has its top bit set. Widened with its sign it would print as 0xFFFFFFFFFFFF0001,
  // so the row below also checks that it is carried unsigned.
  Arm(service.registry(), 0xFFFF0001, true);
  service.registry().Close(kNavModeRotation);  // touches only
  Expect(service, {
                      {"turn -1", "-", "off"},
                      {"press 68", "1233 0x0 0x440000 x1 to 0xFFFF0001", "ok"},
                      {"status", "-", "window 0xFFFF0001 modes 5 opens 2"},
                  });
}

TEST(NavService, AReleaseIsReportedWhereTheLastPressWasEvenUnqueued) {
  NavService service;
  Arm(service.registry(), kWindow, true);
  NavAnswer press = service.Answer("press 48");
  // The position is remembered when the press is answered, before it is known whether it could be
  // posted. The release therefore still carries 48, which is 0x30.
  EXPECT_EQ("off", press.ReplyAfter(0));  // the window's queue took nothing
  Expect(service, {{"release", "1233 0x1 0x300000 x1 to 0x1A2B", "ok"}});
}

TEST(NavService, ATurnCutShortAnswersOff) {
  NavService service;
  Arm(service.registry(), kWindow, true);
  NavAnswer answer = service.Answer("turn -5");
  ASSERT_EQ(5u, answer.delivery.count);
  struct Case {
    uint32_t posted;
    const char* reply;
  };
  // Four of five steps posted is not enough: "ok" takes the full count, and the reply then repeats
  // the signed value of the request.
  for (Case c : {Case{0, "off"}, Case{4, "off"}, Case{5, "ok -5"}}) {
    EXPECT_EQ(c.reply, answer.ReplyAfter(c.posted)) << c.posted;
  }
}

}  // namespace

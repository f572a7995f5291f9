// The records between the agent and its 32-bit helper: what goes over the
// channel comes back the same, and nothing else is read.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "HelperProtocol.h"

TEST(HelperProtocol, RecordsComeBackTheSame) {
  HelperRequest request =
      MakeHelperRequest(HelperCall::Hook, 4242, kHelperLoad | kHelperUnhookFirst);
  request.params.window = 0x10042;
  request.params.processPath[0] = u'C';
  HelperRequest read{};
  ASSERT_TRUE(ReadHelperRequest(&request, sizeof request, &read));
  EXPECT_EQ(0, std::memcmp(&request, &read, sizeof read));

  const RemoteStatus statuses[] = {RemoteStatus::Ok(), RemoteStatus::Failure(RemoteStep::Helper, 0),
                                   RemoteStatus::TimeOut(RemoteStep::Wait),
                                   RemoteStatus::Gone(RemoteStep::Send),
                                   RemoteStatus::Failure(RemoteStep::SetHook, 1428)};
  for (const RemoteStatus& status : statuses) {
    HelperAnswer answer = MakeHelperAnswer(status, true, 0xFFFF00001234ull);
    HelperAnswer got{};
    ASSERT_TRUE(ReadHelperAnswer(&answer, sizeof answer, &got));
    const RemoteStatus back = AnswerStatus(got);
    EXPECT_EQ(status.outcome, back.outcome);
    EXPECT_EQ(status.step, back.step);
    EXPECT_EQ(status.error, back.error);
    const unsigned hooked = got.hooked;  // members of a packed record, copied out
    const uint64_t module = got.module;
    EXPECT_EQ(1u, hooked);
    EXPECT_EQ(0xFFFF00001234ull, module);
  }
}

TEST(HelperProtocol, ReadsNothingButOneWholeKnownRecord) {
  const HelperRequest good = MakeHelperRequest(HelperCall::Unhook, 7, kHelperRelease);
  const struct {
    const char* what;
    std::function<void(HelperRequest&)> spoil;
    size_t size;
  } requests[] = {
      {"short", [](HelperRequest&) {}, sizeof(HelperRequest) - 1},
      {"long", [](HelperRequest&) {}, sizeof(HelperRequest) + 1},
      {"magic", [](HelperRequest& r) { r.magic ^= 1; }, sizeof(HelperRequest)},
      {"call 0", [](HelperRequest& r) { r.call = 0; }, sizeof(HelperRequest)},
      {"call 5", [](HelperRequest& r) { r.call = 5; }, sizeof(HelperRequest)},
      {"flag 8", [](HelperRequest& r) { r.flags |= 8; }, sizeof(HelperRequest)},
      {"process 0", [](HelperRequest& r) { r.processId = 0; }, sizeof(HelperRequest)},
  };
  std::vector<char> bytes(sizeof(HelperRequest) + 1);
  for (const auto& c : requests) {
    SCOPED_TRACE(c.what);
    HelperRequest spoilt = good;
    c.spoil(spoilt);
    std::memcpy(bytes.data(), &spoilt, sizeof spoilt);
    HelperRequest read{};
    EXPECT_FALSE(ReadHelperRequest(bytes.data(), c.size, &read));
  }
  EXPECT_FALSE(ReadHelperRequest(nullptr, sizeof(HelperRequest), nullptr));

  const HelperAnswer answer = MakeHelperAnswer(RemoteStatus::Ok(), false, 0);
  const struct {
    const char* what;
    std::function<void(HelperAnswer&)> spoil;
    size_t size;
  } answers[] = {
      {"short", [](HelperAnswer&) {}, sizeof(HelperAnswer) - 1},
      {"magic", [](HelperAnswer& a) { a.magic = kHelperRequestMagic; }, sizeof(HelperAnswer)},
      {"outcome", [](HelperAnswer& a) { a.outcome = 4; }, sizeof(HelperAnswer)},
      {"step", [](HelperAnswer& a) { a.step = static_cast<uint8_t>(RemoteStep::Helper) + 1; },
       sizeof(HelperAnswer)},
      {"hooked 2", [](HelperAnswer& a) { a.hooked = 2; }, sizeof(HelperAnswer)},
  };
  for (const auto& c : answers) {
    SCOPED_TRACE(c.what);
    HelperAnswer spoilt = answer;
    c.spoil(spoilt);
    HelperAnswer read{};
    EXPECT_FALSE(ReadHelperAnswer(&spoilt, c.size, &read));
  }
}

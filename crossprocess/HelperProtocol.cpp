#include "HelperProtocol.h"

#include <cstring>

HelperRequest MakeHelperRequest(HelperCall call, uint32_t processId, uint32_t flags) {
  HelperRequest request;
  std::memset(&request, 0, sizeof request);
  request.magic = kHelperRequestMagic;
  request.call = static_cast<uint32_t>(call);
  request.processId = processId;
  request.flags = flags;
  return request;
}

HelperAnswer MakeHelperAnswer(const RemoteStatus& status, bool hooked, uint64_t module) {
  HelperAnswer answer;
  std::memset(&answer, 0, sizeof answer);
  answer.magic = kHelperAnswerMagic;
  answer.outcome = static_cast<uint8_t>(status.outcome);
  answer.step = static_cast<uint8_t>(status.step);
  answer.hooked = hooked ? 1 : 0;
  answer.error = status.error;
  answer.module = module;
  return answer;
}

bool ReadHelperRequest(const void* bytes, size_t size, HelperRequest* request) {
  if (bytes == nullptr || size != sizeof(HelperRequest)) return false;
  std::memcpy(request, bytes, sizeof *request);
  return request->magic == kHelperRequestMagic &&
         request->call >= static_cast<uint32_t>(HelperCall::Hook) &&
         request->call <= static_cast<uint32_t>(HelperCall::Forget) &&
         (request->flags & ~kHelperFlags) == 0 && request->processId != 0;
}

bool ReadHelperAnswer(const void* bytes, size_t size, HelperAnswer* answer) {
  if (bytes == nullptr || size != sizeof(HelperAnswer)) return false;
  std::memcpy(answer, bytes, sizeof *answer);
  return answer->magic == kHelperAnswerMagic &&
         answer->outcome <= static_cast<uint8_t>(RemoteOutcome::ProcessGone) &&
         answer->step <= static_cast<uint8_t>(RemoteStep::Helper) && answer->hooked <= 1;
}

// The stand-in sensor's decisions: what it remembers (the registered window
// and its modes, the last touch position) and what each control-channel
// request delivers and answers. The library's Win32 side guards it with a
// lock, posts what Answer returns and sends the reply back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "NavContract.h"
#include "NavProtocol.h"
#include "NavRegistry.h"

// Copies of one sensor message for one window, posted one after another.
struct NavDelivery {
  uintptr_t window = 0;
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  uint32_t count = 0;  // 0: nothing to post
};

struct NavAnswer {
  NavDelivery delivery;
  std::string reply;  // once every copy is posted
  // The reply after `posted` copies were queued: "off" when the posting
  // stopped short (the window went away or its queue is full).
  std::string ReplyAfter(uint32_t posted) const;
};

class NavService {
 public:
  // Parses and acts on one request (see NavProtocol.h); "error" for one
  // that does not parse.
  NavAnswer Answer(std::string_view request);

  NavRegistry& registry() { return m_registry; }

 private:
  NavAnswer Serve(const NavCommand& command);

  NavRegistry m_registry;
  uint32_t m_pressedPosition = kNavCentre;  // a release is reported where the press was
};

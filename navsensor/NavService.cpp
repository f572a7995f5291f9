/*
 * Decides what a request delivers and answers. Answer parses the text and Serve turns the command
 * into a message, a copy count and a reply, taking the window from the registry; nothing is posted
 * here. The caller posts the copies and passes their number to ReplyAfter for the final reply.
 */
#include "NavService.h"

#include <cstdio>

std::string NavAnswer::ReplyAfter(uint32_t posted) const {
  // With count 0, as for status or an error, nothing can fall short and the reply stands.
  return posted < delivery.count ? std::string(kNavReplyOff) : reply;
}

NavAnswer NavService::Answer(std::string_view request) {
  std::optional<NavCommand> command = ParseNavCommand(request);
  if (!command) return NavAnswer{{}, kNavReplyError};
  return Serve(*command);
}

NavAnswer NavService::Serve(const NavCommand& command) {
  NavAnswer answer;
  answer.reply = kNavReplyOff;
  NavDelivery& delivery = answer.delivery;
  switch (command.kind) {
    case NavCommand::Kind::Turn:
      delivery.window = m_registry.WindowFor(kNavModeRotation);
      if (!delivery.window) return answer;
      delivery.message = kNavRotateMessage;
      delivery.wParam = command.value >= 0 ? kNavClockwise : kNavCounterClockwise;
      // The sign went into wParam, so -3 becomes three counter-clockwise copies; 0 posts nothing
      // and still answers ok 0.
      delivery.count = static_cast<uint32_t>(command.value >= 0 ? command.value : -command.value);
      answer.reply = std::string(kNavReplyOk) + " " + std::to_string(command.value);
      return answer;
    case NavCommand::Kind::Press:
    case NavCommand::Kind::Release:
      delivery.window = m_registry.WindowFor(kNavModeTouch);
      if (!delivery.window) return answer;
      if (command.kind == NavCommand::Kind::Press) {
        // Stored only when a window takes touch messages; a release leaves it alone and reuses it
        // below.
        m_pressedPosition = static_cast<uint32_t>(command.value);
      }
      delivery.message = kNavTouchMessage;
      delivery.wParam = command.kind == NavCommand::Kind::Press ? kNavTouchPress : kNavTouchRelease;
      delivery.lParam = NavTouchLParam(m_pressedPosition);
      delivery.count = 1;
      answer.reply = kNavReplyOk;
      return answer;
    case NavCommand::Kind::Status: {
      std::string modes;
      for (uint32_t mode : {kNavModeRotation, kNavModeTouch}) {
        if (m_registry.HasMode(mode)) modes += " " + std::to_string(mode);
      }
      char text[kNavMessageMax];
      snprintf(text, sizeof text, "window 0x%llX modes%s opens %u",
               static_cast<unsigned long long>(m_registry.window()), modes.c_str(),
               m_registry.opens());
      answer.reply = text;
      return answer;
    }
  }
  answer.reply = kNavReplyError;
  return answer;
}

// A record of the messages that test windows received, each with how it
// arrived: sent (SendMessage from this or another thread or process) or
// posted (taken from the queue and dispatched by DispatchQueued or
// DispatchQueuedMessage). The same layout in every 64-bit test program, so
// that a record can travel between processes as WM_COPYDATA.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// How a message arrived; kOptional marks an expected message that may be
// missing (see MessageSequence_win.h).
enum MessageFlag : uint32_t {
  kSent = 1,
  kPosted = 2,
  kOptional = 4,
};

struct SeenMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  uint32_t flags;  // kSent or kPosted when recorded; what to check when expected
};

// The messages that recording windows keep: the sensor's rotation and touch,
// the keys and scrolls the engine posts, and the application messages
// WM_APP to WM_APP + 0xFF.
bool IsRecordedMessage(UINT message);

// kPosted when the procedure runs for the message that DispatchQueuedMessage
// is dispatching, kSent otherwise. Call it first thing in a window procedure.
uint32_t ArrivalOf(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// DispatchMessageW that lets ArrivalOf tell the message posted.
void DispatchQueuedMessage(const MSG& message);
// Dispatches every message queued for this thread.
void DispatchQueued();

std::string Describe(const SeenMessage& seen);
std::string Describe(const std::vector<SeenMessage>& sequence);

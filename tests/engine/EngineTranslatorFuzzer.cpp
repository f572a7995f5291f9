// Arbitrary item settings and sequences of sensor messages, timer ticks and
// clock steps through the translators: nothing undefined, and what they
// post and keep stays within bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ItemRecord.h"
#include "ItemSettings.h"
#include "RotationTranslator.h"
#include "TouchTranslator.h"

namespace {

class BoundedPort final : public EnginePort {
 public:
  bool Post(WindowHandle, uint32_t message, uintptr_t, intptr_t) override {
    // Failed posts count too, so the limit checked after each step is on attempts.
    ++posts;
    if (message != kKeyDown && message != kKeyUp && message != kVerticalScroll &&
        message != kHorizontalScroll) {
      abort();
    }
    // With failEvery 1 the even-numbered posts fail, with 3 each fourth one, and with 0 all of
    // them.
    return (posts & failEvery) != 0;
  }
  uint32_t Clock() override { return now; }
  WindowHandle Focus() override { return focus; }
  bool IsWindow(WindowHandle window) override { return window != 0; }

  uint32_t now = 0;
  WindowHandle focus = 0;
  uint32_t posts = 0;
  uint32_t failEvery = 0xFFFFFFFF;
};

bool IsHeldKey(uint32_t key) {
  return key == 0 || key == kKeyLeft || key == kKeyUpArrow || key == kKeyRight ||
         key == kKeyDownArrow;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ItemRecord item = MakeDefaultRecord();
  constexpr size_t kSettings = 28;  // rotationAction .. autoRepeat
  if (size < kSettings + 4) {
    return 0;
  }
  // Raw bytes can put values into the enum fields that no enumerator has.
  memcpy(&item.rotationAction, data, kSettings);
  EngineState state{};
  // The clock starts at 0 while this time is arbitrary, so it may lie ahead of the clock.
  memcpy(&state.lastAcceptedTime, data + kSettings, 4);
  CopyItemSettings(state, item);
  state.hookedWindow = 0x100;
  BoundedPort port;
  port.failEvery = data[0] & 3;

  for (size_t i = kSettings + 4; i + 4 <= size; i += 4) {
    uint32_t word;
    memcpy(&word, data + i, 4);
    const uint32_t before = port.posts;
    switch (word & 3) {
      case 0:
        HandleRotation(state, port, 0x100, word);
        break;
      case 1:
        // Word 0x2D05 ends in binary 01 and is a touch: bit 2 gives phase 1, and the lParam is
        // 0x2D0500.
        HandleTouch(state, port, 0x100, (word >> 2) & 1, static_cast<intptr_t>(word) << 8);
        break;
      case 2:
        RepeatTick(state, port);
        break;
      default:
        // Word 0x06400007 advances the clock by 100 and focuses 0x200, a window other than the
        // hooked one.
        port.now += word >> 20;
        port.focus = (word >> 2) & 1 ? 0x200 : 0;
        break;
    }
    // One step may post at most a key stroke or a scroll with its end.
    if (port.posts - before > 2 || !IsHeldKey(state.heldKey) || state.touchActive > 1) {
      abort();
    }
  }
  return 0;
}

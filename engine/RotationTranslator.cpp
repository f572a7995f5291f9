/*
 * Turns one rotation message into a pair of posted messages: a scroll step and its end, or a key
 * press and its release. HandleRotation first ends a held touch key, then applies the repeat gate,
 * then combines the direction with the item's action. The helpers take the target by reference, so
 * the window chosen at the first post also gets the second.
 */
#include "RotationTranslator.h"

#include "ItemRecord.h"
#include "NavContract.h"
#include "RepeatGate.h"

namespace {

enum class Direction { None, Clockwise, CounterClockwise };

Direction DirectionOf(uintptr_t wParam) {
  switch (NavDirectionOf(wParam)) {
    case kNavClockwise:
      return Direction::Clockwise;
    case kNavCounterClockwise:
      return Direction::CounterClockwise;
    default:
      return Direction::None;
  }
}

// A scroll step and its end, the end only when the step was queued.
void PostScroll(EnginePort& port, PostTarget& target, uint32_t message, uint32_t code) {
  if (port.Post(target.Get(port), message, code, 0)) {
    port.Post(target.Get(port), message, kScrollEnd, 0);
  }
}

// The release is posted only if the press was queued. Its key data gains the two top bits: 1
// becomes 0xC0000001.
void PostKeyStroke(EnginePort& port, PostTarget& target, uint32_t key, uint32_t keyData) {
  if (port.Post(target.Get(port), kKeyDown, key, static_cast<intptr_t>(keyData))) {
    port.Post(target.Get(port), kKeyUp, key, static_cast<intptr_t>(keyData | kKeyUpBits));
  }
}

}  // namespace

void HandleRotation(EngineState& state, EnginePort& port, PostTarget target, uintptr_t wParam) {
  // Cleared before the gate, so even a dropped rotation stops the repeat of a touch key.
  state.heldKey = 0;
  // With a gate of 250 and the last accepted event at 1000, times 1000 to 1250 are dropped and
  // 1251 passes. The accepted time is stored even if the direction then proves unknown.
  if (state.minRepeatMs != 0 && DropByGate(state, port.Clock(), state.minRepeatMs)) {
    return;
  }
  const Direction direction = DirectionOf(wParam);
  if (direction == Direction::None) {
    return;
  }
  const bool clockwise = direction == Direction::Clockwise;
  switch (static_cast<RotationAction>(state.rotationAction)) {
    case RotationAction::LineVertical:
      PostScroll(port, target, kVerticalScroll, clockwise ? kScrollLineDown : kScrollLineUp);
      break;
    case RotationAction::PageVertical:
      PostScroll(port, target, kVerticalScroll, clockwise ? kScrollPageDown : kScrollPageUp);
      break;
    case RotationAction::Keypress:
      if (clockwise) {
        PostKeyStroke(port, target, state.cwKeyCode, state.cwKeyData);
      } else {
        PostKeyStroke(port, target, state.ccwKeyCode, state.ccwKeyData);
      }
      break;
    case RotationAction::LineHorizontal:
      PostScroll(port, target, kHorizontalScroll, clockwise ? kScrollLineDown : kScrollLineUp);
      break;
    case RotationAction::PageHorizontal:
      PostScroll(port, target, kHorizontalScroll, clockwise ? kScrollPageDown : kScrollPageUp);
      break;
    case RotationAction::Ignore:
    default:
      break;
  }
}

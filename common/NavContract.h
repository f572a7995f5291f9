// The wheel sensor's contract, as the agent, the engine, the stand-in sensor
// and their tests rely on it: the library and its three calls, the modes,
// the two messages the sensor delivers to the registered window, and the
// touch positions on the wheel.
#pragma once

#include <cstdint>

// The library, loaded by name, and its exports.
inline constexpr char16_t kNavLibraryName[] = u"HTCAPI.dll";
inline constexpr char kNavOpenExport[] = "HTCNavOpen";
inline constexpr char kNavSetModeExport[] = "HTCNavSetMode";
inline constexpr char kNavCloseExport[] = "HTCNavClose";

// HTCNavOpen(window, kNavOpenArgument) and HTCNavSetMode(window, mode)
// answer kNavSuccess when they succeed; HTCNavClose(mode) answers nothing
// that is relied on.
inline constexpr uint32_t kNavOpenArgument = 1;
inline constexpr uint32_t kNavSuccess = 1;

// Mode 4 carries rotation, mode 5 touches.
inline constexpr uint32_t kNavModeRotation = 4;
inline constexpr uint32_t kNavModeTouch = 5;

// The messages.
inline constexpr uint32_t kNavRotateMessage = 1224;
inline constexpr uint32_t kNavTouchMessage = 1233;

// Rotation: bits 8 to 11 of wParam give the direction; nothing else is read.
inline constexpr uintptr_t kNavDirectionMask = 0xF00;
inline constexpr uintptr_t kNavClockwise = 0x800;
inline constexpr uintptr_t kNavCounterClockwise = 0x900;

// Touch: bits 0 to 7 of wParam give the phase (0 a press, anything else a
// release); bits 16 to 23 of lParam the position, 255 for the centre.
inline constexpr uintptr_t kNavPhaseMask = 0xFF;
inline constexpr uintptr_t kNavTouchPress = 0;
inline constexpr uintptr_t kNavTouchRelease = 1;
inline constexpr unsigned kNavPositionShift = 16;
inline constexpr uint32_t kNavPositionMask = 0xFF;
inline constexpr uint32_t kNavCentre = 255;

// Touch positions on the ring run clockwise from 0 to 79, with the wheel's
// left, top, right and bottom on 8, 28, 48 and 68.
inline constexpr uint32_t kNavRingPositions = 80;
inline constexpr uint32_t kNavLeftPosition = 8;
inline constexpr uint32_t kNavTopPosition = 28;
inline constexpr uint32_t kNavRightPosition = 48;
inline constexpr uint32_t kNavBottomPosition = 68;

// The zone of each side, its first to its last position; a press between
// two zones is on none.
struct NavZone {
  uint32_t first;
  uint32_t last;
};
inline constexpr NavZone kNavLeftZone{0, 15};
inline constexpr NavZone kNavTopZone{20, 32};
inline constexpr NavZone kNavRightZone{40, 52};
inline constexpr NavZone kNavBottomZone{58, 72};

constexpr bool NavInZone(NavZone zone, uint32_t position) {
  return position >= zone.first && position <= zone.last;
}
static_assert(NavInZone(kNavLeftZone, kNavLeftPosition) &&
              NavInZone(kNavTopZone, kNavTopPosition) &&
              NavInZone(kNavRightZone, kNavRightPosition) &&
              NavInZone(kNavBottomZone, kNavBottomPosition));

constexpr uintptr_t NavDirectionOf(uintptr_t wParam) { return wParam & kNavDirectionMask; }
constexpr bool NavIsTouchPress(uintptr_t wParam) {
  return (wParam & kNavPhaseMask) == kNavTouchPress;
}
constexpr uint32_t NavTouchPosition(intptr_t lParam) {
  return static_cast<uint32_t>(static_cast<uintptr_t>(lParam) >> kNavPositionShift) &
         kNavPositionMask;
}
constexpr intptr_t NavTouchLParam(uint32_t position) {
  return static_cast<intptr_t>((position & kNavPositionMask) << kNavPositionShift);
}

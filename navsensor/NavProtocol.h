// The stand-in sensor's control channel: one text request, one text reply.
//   turn N          N steps, clockwise when positive  -> "ok N" | "off"
//   press P         finger down at position P (255 = centre) -> "ok" | "off"
//   release         finger up where it went down  -> "ok" | "off"
//   status          -> "window 0x1A2B modes 4 5 opens 3" ("window 0" when none)
// "off" means the message was not delivered: no window registered, or the
// mode that carries it is not set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr size_t kNavMessageMax = 128;

// Sensor messages and their words.
inline constexpr uint32_t kNavRotateMessage = 1224;
inline constexpr uint32_t kNavTouchMessage = 1233;
inline constexpr uint32_t kNavClockwise = 0x800;
inline constexpr uint32_t kNavCounterClockwise = 0x900;
inline constexpr uint32_t kNavTouchPress = 0;
inline constexpr uint32_t kNavTouchRelease = 1;
inline constexpr uint32_t kNavCentre = 255;

// Modes: 4 carries rotation, 5 carries touches.
inline constexpr uint32_t kNavModeRotation = 4;
inline constexpr uint32_t kNavModeTouch = 5;

struct NavCommand {
  enum class Kind { Turn, Press, Release, Status };
  Kind kind = Kind::Status;
  int32_t value = 0;  // steps for Turn, position for Press
};

// nullopt for anything malformed (unknown word, missing or extra argument,
// a position outside 0..255, more than 1000 steps either way).
std::optional<NavCommand> ParseNavCommand(std::string_view text);
std::string FormatNavCommand(const NavCommand& command);

inline uint32_t NavTouchLParam(uint32_t position) { return (position & 0xFF) << 16; }

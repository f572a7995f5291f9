// The stand-in sensor's control channel: one text request, one text reply.
//   turn N          N steps, clockwise when positive  -> "ok N" | "off"
//   press P         finger down at position P (255 = centre) -> "ok" | "off"
//   release         finger up where it went down  -> "ok" | "off"
//   status          -> "window 0x1A2B modes 4 5 opens 3" ("window 0x0" when none)
//   anything else   -> "error"
// "off" means the message was not delivered: no window registered, or the
// mode that carries it is not set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "NavContract.h"  // the sensor's messages and modes

inline constexpr size_t kNavMessageMax = 128;

// The replies' words; a turn answers "ok N".
inline constexpr char kNavReplyOk[] = "ok";
inline constexpr char kNavReplyOff[] = "off";
inline constexpr char kNavReplyError[] = "error";

struct NavCommand {
  enum class Kind { Turn, Press, Release, Status };
  Kind kind = Kind::Status;
  int32_t value = 0;  // steps for Turn, position for Press
};

// nullopt for anything malformed (unknown word, missing or extra argument,
// a position outside 0..255, more than 1000 steps either way).
std::optional<NavCommand> ParseNavCommand(std::string_view text);
std::string FormatNavCommand(const NavCommand& command);

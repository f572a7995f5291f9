/*
 * Turns request text into a NavCommand and back. Parsing strips line ends, then cuts the text into
 * a verb and at most one argument, and accepts only a known verb whose argument is in range.
 * Formatting writes the same words, so its text is accepted again while the value is in range.
 */
#include "NavProtocol.h"

#include <charconv>

namespace {

// The word is cut off the front of text, so repeated calls walk through it; an empty result means
// no word is left.
std::string_view NextWord(std::string_view& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    text = {};
    return {};
  }
  text.remove_prefix(start);
  size_t end = text.find(' ');
  std::string_view word = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end);
  return word;
}

std::optional<int32_t> ParseInt(std::string_view word) {
  int32_t value = 0;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  if (!word.empty() && word.front() == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // The number must fill the whole word: 12x stops short of last and is refused, as is an empty
  // word.
  if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
  return value;
}

}  // namespace

std::optional<NavCommand> ParseNavCommand(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  std::string_view verb = NextWord(text);
  std::string_view arg = NextWord(text);
  // Trailing spaces are fine, a third word is not.
  if (!NextWord(text).empty()) return std::nullopt;
  NavCommand command;
  if (verb == "status" || verb == "release") {
    if (!arg.empty()) return std::nullopt;
    command.kind = verb == "status" ? NavCommand::Kind::Status : NavCommand::Kind::Release;
    return command;
  }
  std::optional<int32_t> value = ParseInt(arg);
  if (!value) return std::nullopt;
  if (verb == "turn" && *value >= -1000 && *value <= 1000) {
    command.kind = NavCommand::Kind::Turn;
  } else if (verb == "press" && *value >= 0 && *value <= 255) {
    command.kind = NavCommand::Kind::Press;
  } else {
    return std::nullopt;
  }
  command.value = *value;
  return command;
}

std::string FormatNavCommand(const NavCommand& command) {
  switch (command.kind) {
    case NavCommand::Kind::Turn:
      return "turn " + std::to_string(command.value);
    case NavCommand::Kind::Press:
      return "press " + std::to_string(command.value);
    case NavCommand::Kind::Release:
      return "release";
    case NavCommand::Kind::Status:
      return "status";
  }
  return "status";
}

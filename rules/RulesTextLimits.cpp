#include "RulesTextLimits.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Bytes that may stand in a dotted key between its dots: bare-key letters,
// and bytes of other letters, which the parser judges itself.
bool IsKeyByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || byte >= 0x80;
}

// Whether text[at] begins a run of three of quote.
bool Triple(std::string_view text, size_t at, char quote) {
  return text.size() - at >= 3 && text[at] == quote && text[at + 1] == quote &&
         text[at + 2] == quote;
}

// The quotes from at that close a multi-line string: its three, and up to two
// before them that belong to the string.
size_t ClosingQuotes(std::string_view text, size_t at, char quote) {
  size_t count = 0;
  while (at + count < text.size() && text[at + count] == quote && count < 5) ++count;
  return count;
}

enum class Scan { Code, Comment, Basic, Literal, MultiBasic, MultiLiteral };

}  // namespace

std::string WithThousands(size_t value) {
  std::string digits = std::to_string(value);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string TooLargeMessage() {
  return "the text is larger than " + WithThousands(kMaxRulesTextBytes) +
         " bytes (64 MiB), the most a rules text may hold";
}

std::string TooDeepMessage() {
  return "values nest more than " + std::to_string(kMaxRulesNesting) +
         " deep (arrays and inline tables in each other), the most a rules text may hold";
}

std::string TooManyRulesMessage() {
  return "more than " + WithThousands(kMaxRules) + " rules, the most a rules text may hold";
}

std::optional<RulesTextError> CheckRulesTextLimits(std::string_view text) {
  Scan scan = Scan::Code;
  size_t line = 1;
  size_t lineStart = 0;
  bool lineBegun = false;  // code other than blanks on this line
  size_t keyParts = 1;     // of the dotted key that may run up to here
  size_t tables = 0;
  // A line's bytes without its ending (LF or CR LF).
  const auto longLine = [&](size_t end) -> std::optional<RulesTextError> {
    if (end > lineStart && end < text.size() && text[end - 1] == '\r') --end;
    if (end - lineStart <= kMaxRulesTextLineBytes) return std::nullopt;
    return RulesTextError{line, "the line is longer than " + WithThousands(kMaxRulesTextLineBytes) +
                                    " bytes, the most a line of a rules text may hold"};
  };
  const auto table = [&]() -> std::optional<RulesTextError> {
    if (++tables <= kMaxRules) return std::nullopt;
    return RulesTextError{line, TooManyRulesMessage()};
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      if (auto error = longLine(i)) return error;
      ++line;
      lineStart = i + 1;
      // A one-line string ends with its line; the parser says when too soon.
      if (scan == Scan::Comment || scan == Scan::Basic || scan == Scan::Literal) scan = Scan::Code;
      if (scan == Scan::Code) {
        lineBegun = false;
        keyParts = 1;
      }
      continue;
    }
    switch (scan) {
      case Scan::Comment:
        break;
      case Scan::Basic:
        if (c == '\\' && i + 1 < text.size() && text[i + 1] != '\n') {
          ++i;
        } else if (c == '"') {
          scan = Scan::Code;
        }
        break;
      case Scan::Literal:
        if (c == '\'') scan = Scan::Code;
        break;
      case Scan::MultiBasic:
        if (c == '\\' && i + 1 < text.size() && text[i + 1] != '\n') {
          ++i;
        } else if (Triple(text, i, '"')) {
          i += ClosingQuotes(text, i, '"') - 1;
          scan = Scan::Code;
        }
        break;
      case Scan::MultiLiteral:
        if (Triple(text, i, '\'')) {
          i += ClosingQuotes(text, i, '\'') - 1;
          scan = Scan::Code;
        }
        break;
      case Scan::Code:
        // A quoted part of a dotted key leaves the key's count as it is.
        if (c == '#') {
          scan = Scan::Comment;
        } else if (c == '"' || c == '\'') {
          const bool multi = Triple(text, i, c);
          scan = c == '"' ? (multi ? Scan::MultiBasic : Scan::Basic)
                          : (multi ? Scan::MultiLiteral : Scan::Literal);
          if (multi) i += 2;
        } else if (c == '.') {
          if (++keyParts > kMaxRulesKeyParts) {
            return RulesTextError{line, "a dotted key of more than " +
                                            std::to_string(kMaxRulesKeyParts) +
                                            " parts, the most a rules text may hold"};
          }
        } else if (c == '{') {
          if (auto error = table()) return error;
          keyParts = 1;
        } else if (c == '[') {
          // A [[...]] header: the second bracket may follow blanks.
          size_t next = i + 1;
          while (next < text.size() && IsBlank(text[next])) ++next;
          if (!lineBegun && next < text.size() && text[next] == '[') {
            if (auto error = table()) return error;
            i = next;
          }
          keyParts = 1;
        } else if (!IsKeyByte(c) && !IsBlank(c)) {
          keyParts = 1;
        }
        if (!IsBlank(c)) lineBegun = true;
        break;
    }
  }
  return longLine(text.size());
}

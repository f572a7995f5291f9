#include "RulesText.h"

#include <sstream>

#include "ItemValueNames.h"
#include "RulesTextLimits.h"
#include "TomlLibrary.h"
#include "Utf.h"

namespace {

constexpr std::string_view kHeader =
    "# Trundle rules, one [[rule]] per item in list order. The first rule whose\n"
    "# patterns fit a window governs it: process must occur in the lower-cased\n"
    "# file name of the window's program, window (case-sensitively) in its title;\n"
    "# an empty pattern fits anything, and the catch-all (both empty) every window.\n"
    "# rotation: Ignore, LineVertical, PageVertical, Keypress, LineHorizontal,\n"
    "#   PageHorizontal; cw_key and ccw_key with their key data for Keypress.\n"
    "# touch: AlwaysOff, Switched, AlwaysOn.\n"
    "# min_repeat_time, auto_repeat: hundredths of a second, 0 for none.\n"
    "# process_tail, window_tail: what the record holds behind a pattern's end.\n"
    "# Write it to a settings file with: trundlerules load FILE [SETTINGS]\n";

// The limits the reader sets for 16-bit and 32-bit fields; its narrowing casts rely on them.
constexpr uint32_t kU16Max = 0xFFFF;
constexpr uint32_t kU32Max = 0xFFFFFFFF;
constexpr size_t kUnitsPerLine = 8;

// ---- writing ----

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whether the units are text that a TOML string can hold: no lone surrogate.
bool IsWellFormed(std::u16string_view units) {
  // A high surrogate directly followed by a low one is a pair, and both are passed over. Met in
  // any other way, either kind is alone: D83D DE00 passes, DE00 D83D does not.
  for (size_t i = 0; i < units.size(); ++i) {
    if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      ++i;
    } else if (IsHighSurrogate(units[i]) || IsLowSurrogate(units[i])) {
      return false;
    }
  }
  return true;
}

// "0x" and at least digits upper-case hexadecimal digits.
void AppendHex(std::string& out, uint32_t value, int digits) {
  // Eight digits are the most a 32-bit value can need. They are collected lowest first and
  // appended in reverse: 0x1B with digits 4 gives B, then 1, then two zeros of padding, so 0x001B.
  // The do loop gives zero its one digit.
  char text[8];
  int length = 0;
  do {
    text[length++] = "0123456789ABCDEF"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  out += "0x";
  if (length < digits) out.append(static_cast<size_t>(digits - length), '0');
  while (length > 0) out += text[--length];
}

void AppendDecimal(std::string& out, uint32_t value) { out += std::to_string(value); }

// A string in toml++'s quoting, or an array of the units when they are not
// well-formed text.
void AppendUnits(std::string& out, std::u16string_view units) {
  if (units.empty()) {
    out += "\"\"";
    return;
  }
  if (IsWellFormed(units)) {
    // One stream for all strings: making one costs more than quoting.
    thread_local std::ostringstream quoted;
    // The stream outlives the call, so the previous string has to be emptied out first.
    quoted.str(std::string());
    quoted << toml::toml_formatter{toml::value<std::string>(Utf16ToUtf8(units)),
                                   toml::format_flags::allow_unicode_strings};
    out += quoted.str();
    return;
  }
  out += '[';
  for (size_t i = 0; i < units.size(); ++i) {
    // Starts a new line before units 8, 16 and so on, counted from 0, which puts eight on a line.
    if (i != 0) out += i % kUnitsPerLine == 0 ? ",\n  " : ", ";
    AppendHex(out, units[i], 4);
  }
  out += ']';
}

// The units behind the pattern's terminator up to the last non-zero one.
std::u16string_view Tail(const char16_t (&field)[kFieldUnits]) {
  const std::u16string_view text = PatternText(field);
  if (text.size() == kFieldUnits) return {};
  std::u16string_view tail(field + text.size() + 1, kFieldUnits - text.size() - 1);
  while (!tail.empty() && tail.back() == u'\0') tail.remove_suffix(1);
  return tail;
}

void AppendPattern(std::string& out, std::string_view name, const char16_t (&field)[kFieldUnits]) {
  out.append(name).append(" = ");
  AppendUnits(out, PatternText(field));
  out += '\n';
  const std::u16string_view tail = Tail(field);
  if (tail.empty()) return;
  out.append(name).append("_tail = ");
  AppendUnits(out, tail);
  out += '\n';
}

// A value that has no name is written as a bare number. The missing quotes are how Named tells the
// two forms apart when the text is read back.
void AppendNamed(std::string& out, std::string_view name, std::optional<std::string_view> text,
                 uint32_t value) {
  out.append(name).append(" = ");
  if (text) {
    out.append("\"").append(*text).append("\"");
  } else {
    AppendDecimal(out, value);
  }
  out += '\n';
}

void AppendHexField(std::string& out, std::string_view name, uint32_t value, int digits) {
  out.append(name).append(" = ");
  AppendHex(out, value, digits);
  out += '\n';
}

void AppendDecimalField(std::string& out, std::string_view name, uint32_t value) {
  out.append(name).append(" = ");
  AppendDecimal(out, value);
  out += '\n';
}

// ---- reading ----

size_t LineOf(const toml::source_region& where) { return where.begin.line; }

class RuleReader {
 public:
  RuleReader(size_t number, const toml::table& table) : m_number(number), m_table(table) {}

  // The record, or the error of the earliest line.
  std::optional<ItemRecord> Read(std::optional<RulesTextError>& error) {
    // A key missing from the table leaves its default in place, except that Pattern writes a
    // missing pattern as an empty one.
    ItemRecord record = MakeDefaultRecord();
    // The pattern nodes are only noted during the loop, because the room for a tail depends on the
    // length of the pattern before it.
    const toml::node* process = nullptr;
    const toml::node* processTail = nullptr;
    const toml::node* window = nullptr;
    const toml::node* windowTail = nullptr;
    for (auto&& [key, node] : m_table) {
      const std::string_view name = key.str();
      if (name == "process") {
        process = &node;
      } else if (name == "process_tail") {
        processTail = &node;
      } else if (name == "window") {
        window = &node;
      } else if (name == "window_tail") {
        windowTail = &node;
      } else if (name == "rotation") {
        Named(node, name, RotationActionOfName, RotationActionNames(), kU32Max,
              record.rotationAction);
      } else if (name == "touch") {
        // Named writes 32 bits, so the 16-bit field goes through a local. The limit kU16Max makes
        // the cast back lossless, and after an error the old value is stored again.
        uint32_t touch = record.touchMode;
        Named(node, name, TouchModeOfName, TouchModeNames(), kU16Max, touch);
        record.touchMode = static_cast<uint16_t>(touch);
      } else if (name == "cw_key") {
        Integer(node, name, kU32Max, record.cwKeyCode);
      } else if (name == "cw_key_data") {
        Integer(node, name, kU32Max, record.cwKeyData);
      } else if (name == "ccw_key") {
        Integer(node, name, kU32Max, record.ccwKeyCode);
      } else if (name == "ccw_key_data") {
        Integer(node, name, kU32Max, record.ccwKeyData);
      } else if (name == "min_repeat_time") {
        Integer(node, name, kU32Max, record.minRepeatTime);
      } else if (name == "auto_repeat") {
        uint32_t autoRepeat = record.autoRepeat;
        Integer(node, name, kU16Max, autoRepeat);
        record.autoRepeat = static_cast<uint16_t>(autoRepeat);
      } else if (name == "marker") {
        Integer(node, name, kU32Max, record.marker);
      } else {
        // An unknown key is an error, so a misspelt field name cannot quietly leave a default in
        // the record.
        Fail(LineOf(key.source()), "unknown key \"" + std::string(name) + "\"");
      }
    }
    Pattern("process", process, processTail, record.processPattern);
    Pattern("window", window, windowTail, record.windowPattern);
    // The caller's error may come from another rule or from the document's own keys, and gives way
    // only to one on an earlier line. The record is withheld whichever error wins.
    if (m_error) {
      if (!error || m_error->line < error->line) error = m_error;
      return std::nullopt;
    }
    return record;
  }

 private:
  void Fail(size_t line, const std::string& message) {
    // Of two errors on the same line, the one found first stays.
    if (m_error && m_error->line <= line) return;
    m_error = RulesTextError{line, "rule " + std::to_string(m_number) + ": " + message};
  }

  bool Integer(const toml::node& node, std::string_view name, uint32_t max, uint32_t& out) {
    // value_exact does not convert, so 3.0 and true are refused here. On failure out stays
    // untouched.
    const std::optional<int64_t> value = node.value_exact<int64_t>();
    if (!value) {
      Fail(LineOf(node.source()), std::string(name) + " must be a whole number");
      return false;
    }
    // Compared in 64 bits, so 0x100000000 is refused for a 32-bit field and not cut down to 0.
    if (*value < 0 || static_cast<uint64_t>(*value) > max) {
      std::string range;
      AppendHex(range, max, 0);
      Fail(LineOf(node.source()), std::string(name) + " = " + std::to_string(*value) +
                                      " is out of range (0 to " + range + ")");
      return false;
    }
    out = static_cast<uint32_t>(*value);
    return true;
  }

  // Takes a name or a number. A name must be one that ofName knows, but a number need only lie
  // within max, so that rotation = 9, which AppendNamed writes for a value without a name, can be
  // read back.
  void Named(const toml::node& node, std::string_view name,
             std::optional<uint32_t> (*ofName)(std::string_view), std::string_view names,
             uint32_t max, uint32_t& out) {
    if (const toml::value<std::string>* text = node.as_string()) {
      const std::optional<uint32_t> value = ofName(text->get());
      if (!value) {
        Fail(LineOf(node.source()),
             std::string(name) + " \"" + text->get() + "\" is none of " + std::string(names));
        return;
      }
      out = *value;
      return;
    }
    // Tested before Integer is called, so that the message can list the names.
    if (!node.is_integer()) {
      Fail(LineOf(node.source()),
           std::string(name) + " must be one of " + std::string(names) + ", or a number");
      return;
    }
    Integer(node, name, max, out);
  }

  // A string or an array of UTF-16 units.
  std::optional<std::u16string> Units(const toml::node& node, std::string_view name) {
    // A string is converted from UTF-8, while an array is taken unit by unit and can therefore
    // hold a lone surrogate. Nothing is returned only after an error has been noted.
    if (const toml::value<std::string>* text = node.as_string()) return Utf8ToUtf16(text->get());
    const toml::array* array = node.as_array();
    if (!array) {
      Fail(LineOf(node.source()),
           std::string(name) + " must be a string or an array of UTF-16 units");
      return std::nullopt;
    }
    std::u16string units;
    for (const toml::node& element : *array) {
      uint32_t unit = 0;
      if (!Integer(element, std::string(name) + " unit", kU16Max, unit)) return std::nullopt;
      units.push_back(static_cast<char16_t>(unit));
    }
    return units;
  }

  void Pattern(std::string_view name, const toml::node* textNode, const toml::node* tailNode,
               char16_t (&field)[kFieldUnits]) {
    std::u16string text, tail;
    if (textNode) {
      std::optional<std::u16string> units = Units(*textNode, name);
      if (!units) return;
      text = std::move(*units);
      const size_t line = LineOf(textNode->source());
      if (text.find(u'\0') != std::u16string::npos) {
        Fail(line, std::string(name) +
                       " holds a NUL, where a pattern ends; what follows it goes in " +
                       std::string(name) + "_tail");
        return;
      }
      if (text.size() > kFieldUnits) {
        Fail(line, std::string(name) + " is " + std::to_string(text.size()) +
                       " UTF-16 units long; the field holds " + std::to_string(kFieldUnits));
        return;
      }
    }
    if (tailNode) {
      const std::string tailName = std::string(name) + "_tail";
      std::optional<std::u16string> units = Units(*tailNode, tailName);
      if (!units) return;
      tail = std::move(*units);
      const size_t room = text.size() < kFieldUnits ? kFieldUnits - text.size() - 1 : 0;
      if (tail.size() > room) {
        Fail(LineOf(tailNode->source()),
             tailName + " is " + std::to_string(tail.size()) + " UTF-16 units long; behind " +
                 std::to_string(text.size()) + " and the terminator the field has room for " +
                 std::to_string(room));
        return;
      }
    }
    std::u16string_view(text).copy(field, text.size());
    if (text.size() < kFieldUnits) {
      field[text.size()] = u'\0';
      std::u16string_view(tail).copy(field + text.size() + 1, tail.size());
    }
  }

  size_t m_number;
  const toml::table& m_table;
  std::optional<RulesTextError> m_error;
};

constexpr char kSaveAs[] = "; save it as UTF-8, or as UTF-16LE with its byte-order mark";

// The text in UTF-8, or why it is in an encoding the parser does not read.
std::string Utf8Text(std::string_view text, std::optional<RulesTextError>& error) {
  const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  if (text.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) {
    return Utf16ToUtf8(
        Utf16LeToUnits(reinterpret_cast<const unsigned char*>(text.data()) + 2, text.size() - 2));
  }
  if (text.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) {
    error = RulesTextError{0, std::string("the text is UTF-16 big-endian") + kSaveAs};
  } else if (text.size() >= 4 && byte(0) != 0 && byte(1) == 0 && byte(2) != 0 && byte(3) == 0) {
    error =
        RulesTextError{0, std::string("the text is UTF-16LE without a byte-order mark") + kSaveAs};
  } else if (text.size() >= 4 && byte(0) == 0 && byte(1) != 0 && byte(2) == 0 && byte(3) != 0) {
    error = RulesTextError{
        0, std::string("the text is UTF-16 big-endian without a byte-order mark") + kSaveAs};
  }
  return error ? std::string() : std::string(text);
}

// The parser's own words, but for the limit it was built with.
std::string ParseErrorMessage(std::string_view description) {
  if (description.find("TOML_MAX_NESTED_VALUES") != std::string_view::npos) return TooDeepMessage();
  return std::string(description);
}

// A failed parse carries no records, so a caller cannot mistake part of a list for all of it.
ParsedRules Failed(size_t line, std::string message) {
  ParsedRules parsed;
  parsed.error = RulesTextError{line, std::move(message)};
  return parsed;
}

}  // namespace

// Adds an s for every count but one: 0 rules, 1 rule, 2 rules.
std::string Counted(size_t count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

std::string QuotedUnits(std::u16string_view units) {
  std::string out;
  AppendUnits(out, units);
  return out;
}

std::string RuleFieldsText(const ItemRecord& record) {
  std::string out;
  AppendPattern(out, "process", record.processPattern);
  AppendPattern(out, "window", record.windowPattern);
  AppendNamed(out, "rotation", RotationActionName(record.rotationAction), record.rotationAction);
  // The digit counts are minimum widths: a key code of 5 prints as 0x05, and one above 0xFF prints
  // in full.
  AppendHexField(out, "cw_key", record.cwKeyCode, 2);
  AppendHexField(out, "cw_key_data", record.cwKeyData, 8);
  AppendHexField(out, "ccw_key", record.ccwKeyCode, 2);
  AppendHexField(out, "ccw_key_data", record.ccwKeyData, 8);
  AppendDecimalField(out, "min_repeat_time", record.minRepeatTime);
  AppendNamed(out, "touch", TouchModeName(record.touchMode), record.touchMode);
  AppendDecimalField(out, "auto_repeat", record.autoRepeat);
  // Written even when it is not the expected marker, so that reading the text back restores the
  // same value.
  AppendHexField(out, "marker", record.marker, 8);
  return out;
}

std::string RulesToText(const std::vector<ItemRecord>& records, size_t leftoverBytes) {
  std::string out(kHeader);
  if (leftoverBytes != 0) {
    out += "# The settings file's last " + std::to_string(leftoverBytes) +
           " bytes are no whole record and are left out.\n";
  }
  for (size_t i = 0; i < records.size(); ++i) {
    // The number and the note follow a # and are TOML comments. The reader counts the tables
    // itself, so rules can be moved about without renumbering.
    out += "\n[[rule]] # " + std::to_string(i + 1);
    if (IsCatchAll(records[i])) out += ", catch-all: fits every window";
    out += '\n';
    out += RuleFieldsText(records[i]);
  }
  return out;
}

ParsedRules RulesFromText(std::string_view text) {
  if (text.size() > kMaxRulesTextBytes) return Failed(0, TooLargeMessage());
  std::optional<RulesTextError> error;
  const std::string utf8 = Utf8Text(text, error);
  if (!error) error = CheckRulesTextLimits(utf8);
  if (error) return Failed(error->line, error->message);
  toml::parse_result parsed = toml::parse(utf8);
  if (!parsed) {
    return Failed(LineOf(parsed.error().source()), ParseErrorMessage(parsed.error().description()));
  }
  const toml::table& document = parsed.table();

  const toml::array* rules = nullptr;
  for (auto&& [key, node] : document) {
    if (key.str() != "rule") {
      const size_t line = LineOf(key.source());
      if (!error || line < error->line) {
        error = RulesTextError{line, "unknown key \"" + std::string(key.str()) +
                                         "\": the text holds [[rule]] tables only"};
      }
    } else if (!(rules = node.as_array()) || !(rules->empty() || rules->is_array_of_tables())) {
      const size_t line = LineOf(node.source());
      if (!error || line < error->line) {
        error = RulesTextError{line, "rule must be an array of tables, each begun by [[rule]]"};
      }
      rules = nullptr;
    }
  }

  if (rules && rules->size() > kMaxRules) {
    return Failed(LineOf(rules->get(kMaxRules)->source()), TooManyRulesMessage());
  }
  ParsedRules result;
  if (rules) {
    for (size_t i = 0; i < rules->size(); ++i) {
      const toml::table& table = *rules->get(i)->as_table();
      std::optional<ItemRecord> record = RuleReader(i + 1, table).Read(error);
      if (!record) continue;
      result.records.push_back(*record);
      result.lines.push_back(LineOf(table.source()));
    }
  }
  if (error) return Failed(error->line, error->message);
  return result;
}

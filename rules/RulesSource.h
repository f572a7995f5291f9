// A file of rules as the tool's commands and the editor's Import take it: a
// settings file, or a rules text. A file that starts with a UTF-16
// byte-order mark, or holds no NUL byte in its first 4 KB, is a text; any
// other is a settings file (a record holds NUL bytes in its fields).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FileAccess.h"
#include "ItemRecord.h"
#include "RulesText.h"

enum class RulesFormat { Settings, Text };

struct RulesSource {
  RulesFormat format = RulesFormat::Settings;
  std::vector<ItemRecord> records;
  std::vector<size_t> lines;            // a text's line of each record
  size_t leftoverBytes = 0;             // a settings file's bytes after its last whole record
  std::optional<RulesTextError> error;  // a text that does not load
};

// How much of a file's start tells a text from a settings file.
constexpr size_t kRulesSniffBytes = 4096;

// bytes: the file's start, or all of it.
bool IsRulesText(std::string_view bytes);

// The whole records of a settings file and the count of the bytes after them.
RulesSource SettingsOfBytes(std::string_view bytes);

RulesSource RulesOfBytes(std::string_view bytes);

// Nothing when the file cannot be opened. Of a text no more is read than the
// most a text may hold, and one byte.
std::optional<RulesSource> ReadRulesSource(FileAccess& files, std::u16string_view path);

// The records of a settings file, read as ReadItemFile reads it, or of a
// text that loads; none when the file cannot be opened. A text that does not
// load gives none and its error.
std::vector<ItemRecord> ReadRuleRecords(FileAccess& files, std::u16string_view path,
                                        std::optional<RulesTextError>& error);

// "FILE, line N: message", as the tool says why a text does not load.
std::string DescribeRulesTextError(std::u16string_view file, const RulesTextError& error);

/*
 * Turns a file's bytes into item records, after deciding from the bytes whether they are rules
 * text or a settings file. ReadRulesSource keeps the details of a failed parse, while
 * ReadRuleRecords gives an empty list for it.
 */
#include "RulesSource.h"

#include <cstring>

#include "SettingsFiles.h"
#include "TextFile.h"

bool IsRulesText(std::string_view bytes) {
  // Tested before the search for NUL bytes, because UTF-16 text in Latin letters is full of them.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    return true;
  }
  return bytes.substr(0, kRulesSniffBytes).find('\0') == std::string_view::npos;
}

RulesSource SettingsOfBytes(std::string_view bytes) {
  RulesSource source;
  const size_t count = bytes.size() / sizeof(ItemRecord);
  source.records.resize(count);
  // With no whole record data() may be null, which memcpy does not accept even for zero bytes.
  if (count != 0) std::memcpy(source.records.data(), bytes.data(), count * sizeof(ItemRecord));
  source.leftoverBytes = bytes.size() - count * sizeof(ItemRecord);
  return source;
}

RulesSource RulesOfBytes(std::string_view bytes) {
  RulesSource source;
  if (IsRulesText(bytes)) {
    ParsedRules parsed = RulesFromText(bytes);
    source.format = RulesFormat::Text;
    source.records = std::move(parsed.records);
    source.lines = std::move(parsed.lines);
    source.error = std::move(parsed.error);
    return source;
  }
  return SettingsOfBytes(bytes);
}

std::optional<RulesSource> ReadRulesSource(FileAccess& files, std::u16string_view path) {
  const std::optional<std::string> bytes = ReadFileBytes(files, path);
  if (!bytes) return std::nullopt;
  return RulesOfBytes(*bytes);
}

std::vector<ItemRecord> ReadRuleRecords(FileAccess& files, std::u16string_view path) {
  std::unique_ptr<FileReader> file = files.OpenRead(path);
  if (!file) return {};
  std::string start(kRulesSniffBytes, '\0');
  // Cut to what was read, or the NUL fill would make a short text look like a settings file.
  start.resize(file->Read(start.data(), start.size()));
  file.reset();
  if (!IsRulesText(start)) return ReadItemFile(files, path);
  std::optional<RulesSource> source = ReadRulesSource(files, path);
  if (!source || source->error) return {};
  return std::move(source->records);
}

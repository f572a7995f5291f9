#include "RulesSource.h"

#include <cstring>

#include "RulesTextLimits.h"
#include "SettingsFiles.h"
#include "TextFile.h"
#include "Utf.h"

bool IsRulesText(std::string_view bytes) {
  if (bytes.size() >= 2) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) return true;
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
  std::optional<std::string> bytes = ReadFileBytes(files, path, kMaxRulesTextBytes + 1);
  if (!bytes) return std::nullopt;
  if (bytes->size() > kMaxRulesTextBytes && !IsRulesText(*bytes)) {
    bytes = ReadFileBytes(files, path);
    if (!bytes) return std::nullopt;
  }
  return RulesOfBytes(*bytes);
}

std::string DescribeRulesTextError(std::u16string_view file, const RulesTextError& error) {
  std::string text = Utf16ToUtf8(file);
  if (error.line != 0) text += ", line " + std::to_string(error.line);
  return text + ": " + error.message;
}

std::vector<ItemRecord> ReadRuleRecords(FileAccess& files, std::u16string_view path,
                                        std::optional<RulesTextError>& error) {
  std::unique_ptr<FileReader> file = files.OpenRead(path);
  if (!file) return {};
  std::string start(kRulesSniffBytes, '\0');
  start.resize(file->Read(start.data(), start.size()));
  file.reset();
  if (!IsRulesText(start)) return ReadItemFile(files, path);
  std::optional<RulesSource> source = ReadRulesSource(files, path);
  if (!source) return {};
  if (source->error) {
    error = source->error;
    return {};
  }
  return std::move(source->records);
}

#include "TextFile.h"

#include <algorithm>

#include "Utf.h"

namespace {

std::u16string CrLfToLf(std::u16string text) {
  size_t out = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF is dropped: CR CR LF becomes CR LF, and a CR at the very end
    // stays.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    text[out++] = text[i];
  }
  text.resize(out);
  return text;
}

}  // namespace

std::optional<std::string> ReadFileBytes(FileAccess& files, std::u16string_view path,
                                         size_t maxBytes) {
  std::unique_ptr<FileReader> file = files.OpenRead(path);
  if (!file) return std::nullopt;
  // Reads of growing size straight into the result: few calls for a large file.
  std::string bytes;
  size_t step = 64 * 1024;
  while (bytes.size() < maxBytes) {
    const size_t have = bytes.size();
    step = std::min(step, maxBytes - have);
    bytes.resize(have + step);
    const size_t got = file->Read(bytes.data() + have, step);
    bytes.resize(have + got);
    if (got < step) break;
    step = std::min<size_t>(step * 2, 16 * 1024 * 1024);
  }
  return bytes;
}

std::optional<std::u16string> ReadTextFile(FileAccess& files, std::u16string_view path) {
  const std::optional<std::string> contents = ReadFileBytes(files, path);
  if (!contents) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(contents->data());
  const size_t size = contents->size();
  if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    return CrLfToLf(Utf16LeToUnits(bytes + 2, size - 2));
  }
  size_t skip = 0;
  if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) skip = 3;
  const std::string_view utf8(contents->data() + skip, size - skip);
  return CrLfToLf(Utf8ToUtf16(utf8));
}

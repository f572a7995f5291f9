// Reading a text file the way a text-mode stream delivers it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "FileAccess.h"

// Every byte of a file, or its first maxBytes; nothing when it cannot be
// opened.
std::optional<std::string> ReadFileBytes(FileAccess& files, std::u16string_view path,
                                         size_t maxBytes = std::numeric_limits<size_t>::max());

// The characters of a text file: UTF-16LE when it starts with that byte-order
// mark, UTF-8 otherwise (a UTF-8 byte-order mark is dropped); a CR LF pair
// reads as one LF. Nothing when the file cannot be opened.
std::optional<std::u16string> ReadTextFile(FileAccess& files, std::u16string_view path);

// Calls take(line) for each line as a buffer of bufferUnits units (with the
// terminator) would read it: up to and including an LF, at most
// bufferUnits - 1 characters a piece, and ending at a NUL inside the piece.
template <typename Take>
void ForEachLinePiece(std::u16string_view text, size_t bufferUnits, Take take) {
  const size_t maxPiece = bufferUnits - 1;
  size_t start = 0;
  while (start < text.size()) {
    const size_t limit = std::min(text.size(), start + maxPiece);
    size_t end = start;
    while (end < limit && text[end++] != u'\n') {
    }
    std::u16string_view piece = text.substr(start, end - start);
    piece = piece.substr(0, piece.find(u'\0'));
    take(piece);
    start = end;
  }
}

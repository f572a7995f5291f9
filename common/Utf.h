// Conversions between UTF-8 and UTF-16.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Invalid sequences become U+FFFD, one for each byte that starts none.
std::u16string Utf8ToUtf16(std::string_view text);

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Little-endian UTF-16 units; an odd last byte is dropped.
std::u16string Utf16LeToUnits(const unsigned char* bytes, size_t size);

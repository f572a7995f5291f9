// Lower-case mappings that every build must give, shared by the native and
// the Windows tests.
#pragma once

#include <cstdint>

#include "TextCase.h"

struct LowerCaseCase {
  char16_t unit;
  char16_t lower;
};

inline constexpr LowerCaseCase kLowerCaseCases[] = {
    {0x0041, 0x0061},                    // A
    {0x005A, 0x007A},                    // Z
    {0x0040, 0x0040},                    // @ just before A
    {0x005B, 0x005B},                    // [ just after Z
    {0x0061, 0x0061},                    // already lower
    {0x005C, 0x005C},                    // backslash
    {0x00C0, 0x00E0},                    // Latin-1 capital A grave
    {0x00D7, 0x00D7},                    // multiplication sign inside the Latin-1 capitals
    {0x00DE, 0x00FE},                    // thorn
    {0x0130, 0x0069},                    // capital I with dot: simple mapping, one unit
    {0x0131, 0x0131},                    // dotless i stays
    {0x0178, 0x00FF},                    // Y diaeresis maps below its own block
    {0x0181, 0x0253}, {0x01C4, 0x01C6},  // DZ caron
    {0x01C5, 0x01C6},                    // its title-case form
    {0x0391, 0x03B1},                    // Greek Alpha
    {0x03A3, 0x03C3},                    // Sigma
    {0x03C2, 0x03C2},                    // final sigma stays
    {0x03F4, 0x03B8}, {0x0401, 0x0451},  // Cyrillic
    {0x0410, 0x0430}, {0x042F, 0x044F}, {0x10A0, 0x2D00},  // Georgian
    {0x10C7, 0x2D27}, {0x1C90, 0x10D0},                    // Georgian Mtavruli
    {0x13A0, 0xAB70},                                      // Cherokee
    {0x1E9E, 0x00DF},                                      // capital sharp s
    {0x1F88, 0x1F80},                                      // Greek with prosgegrammeni
    {0x2126, 0x03C9},                                      // Ohm sign
    {0x03A9, 0x03C9}, {0x212A, 0x006B},                    // Kelvin sign
    {0x212B, 0x00E5},                                      // Angstrom sign
    {0x2160, 0x2170},                                      // Roman numeral one
    {0x24B6, 0x24D0},                                      // circled A
    {0x2C00, 0x2C30},                                      // Glagolitic
    {0x2C2F, 0x2C5F}, {0xA640, 0xA641},                    // Cyrillic extended
    {0xA7AE, 0x026A}, {0xFF21, 0xFF41},                    // full-width A
    {0xFF3A, 0xFF5A}, {0xD800, 0xD800},                    // surrogates stay
    {0xDFFF, 0xDFFF}, {0xFFFF, 0xFFFF}, {0x0000, 0x0000},
};

// FNV-1a over the little-endian lower-case form of every unit of the plane.
inline uint32_t LowerCasePlaneHash() {
  uint32_t hash = 0x811C9DC5u;
  for (uint32_t c = 0; c <= 0xFFFF; ++c) {
    const char16_t lower = ToLowerUnit(static_cast<char16_t>(c));
    for (const unsigned byte : {lower & 0xFFu, static_cast<unsigned>(lower) >> 8}) {
      hash = (hash ^ byte) * 0x01000193u;
    }
  }
  return hash;
}
inline constexpr uint32_t kLowerCasePlaneHash = 0xF69C95A9u;  // of LowerCaseTable.inc

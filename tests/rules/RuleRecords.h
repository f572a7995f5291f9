// Records for the rules tests: every value range of every field, patterns
// that strings find hard, and bytes left behind a pattern's terminator.
#pragma once

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ItemRecord.h"
#include "RecordBytes.h"

// Sets the field's units as given, terminator and leftovers included.
inline void SetUnits(char16_t (&field)[kFieldUnits], std::u16string_view units) {
  std::memset(field, 0, sizeof field);
  units.copy(field, std::min(units.size(), kFieldUnits));
}

// The name is a label, not a key: "rotation" stands for nine records. RulesAgentWineTest picks out
// "non-Latin" by its name, so that one must stay unique.
struct NamedRecord {
  const char* name;
  ItemRecord record;
};

// Takes a plain function pointer, so a lambda passed here cannot capture.
inline ItemRecord With(void (*change)(ItemRecord&)) {
  ItemRecord record = MakeDefaultRecord();
  change(record);
  return record;
}

// The piece must not be empty, or the loop never ends for a nonzero length.
inline std::u16string Repeated(std::u16string_view piece, size_t units) {
  std::u16string text;
  while (text.size() < units) text += piece;
  // Cuts by unit, not by character: a two-unit emoji repeated to an odd length ends in a lone high
  // surrogate.
  text.resize(units);
  return text;
}

inline std::vector<NamedRecord> EdgeRecords() {
  std::vector<NamedRecord> records;
  const auto add = [&](const char* name, ItemRecord record) { records.push_back({name, record}); };
  add("default", MakeDefaultRecord());
  for (uint32_t action : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    ItemRecord r = Item(u"proc", u"");
    r.rotationAction = action;
    add("rotation", r);
  }
  for (uint16_t touch : {0, 1, 2, 3, 0xFFFF}) {
    ItemRecord r = Item(u"", u"win");
    r.touchMode = touch;
    add("touch", r);
  }
  for (uint32_t value : {0u, 1u, 0x28u, 0xFFu, 0x10000u, 0xFFFFFFFFu}) {
    ItemRecord r = Item(u"keys", u"", RotationAction::Keypress);
    r.cwKeyCode = value;
    r.cwKeyData = ~value;
    r.ccwKeyCode = value ^ 0x5A5A5A5Au;
    r.ccwKeyData = value;
    r.minRepeatTime = value;
    r.autoRepeat = static_cast<uint16_t>(value);
    add("keys and times", r);
  }
  for (uint32_t marker : {0u, 1u, kItemMarker - 1, 0xFFFFFFFFu}) {
    ItemRecord r = Item(u"marker", u"");
    r.marker = marker;
    add("marker", r);
  }
  add("quotes", Item(u"say \"hi\" 'there' '''\"\"\"", u"\"\""));
  add("backslashes", Item(u"c:\\dir\\\\x\\", u"\\u0041 \\n \\"));
  add("spaces at either end", Item(u"  pad  ", u" \t title\t "));
  add("control characters", Item(u"\x01\x1f\x7f\r\n\f\b", u"line\nbreak\r\n"));
  add("non-Latin", Item(u"блокнот", u"日本語のタイトル — שלום — Ελληνικά"));
  add("surrogate pairs", Item(u"\U0001F600", u"\U0001D11E clef \U00010348"));
  add("noncharacters and marks", Item(u"\uFEFF\uFFFE\uFFFF\u2028\u0085", u"\u00A0"));
  {
    ItemRecord r = MakeDefaultRecord();
    SetUnits(r.processPattern, u"\xD800 lone high");
    SetUnits(r.windowPattern, u"lone low \xDC00 and \xDBFF");
    add("lone surrogates", r);
  }
  {
    ItemRecord r = MakeDefaultRecord();
    SetUnits(r.processPattern, Repeated(u"x", kFieldUnits));
    SetUnits(r.windowPattern, Repeated(u"\U0001F600", kFieldUnits));
    add("full length, unterminated", r);
  }
  {
    ItemRecord r = MakeDefaultRecord();
    SetPatternText(r.processPattern, Repeated(u"p", kPatternMaxLength));
    SetUnits(r.windowPattern, Repeated(u"\xD83D", kFieldUnits));
    add("259 units; 260 lone surrogates", r);
  }
  {
    // A pattern the editor shortened keeps the longer one behind it.
    ItemRecord r = Item(u"notepad", u"Document - WordPad");
    SetPatternText(r.processPattern, u"note");
    SetPatternText(r.windowPattern, u"Doc");
    add("leftover text", r);
  }
  {
    ItemRecord r = MakeDefaultRecord();
    SetUnits(r.processPattern, std::u16string(u"a\0b\0\0c", 6));
    SetUnits(r.windowPattern, std::u16string(u"\0\0\0\0z", 5));
    r.windowPattern[kFieldUnits - 1] = u'!';
    add("leftovers with NULs, one in the last unit", r);
  }
  {
    ItemRecord r = MakeDefaultRecord();
    SetUnits(r.processPattern, std::u16string(u"x\0\xDC00y", 4));
    SetUnits(r.windowPattern, std::u16string(u"\0", 1) + Repeated(u"t", kFieldUnits - 1));
    add("leftover lone surrogate; empty pattern, full leftover", r);
  }
  return records;
}

// Records of random bytes: any marker, value and unit.
inline std::vector<ItemRecord> RandomRecords(size_t count, unsigned stream) {
  // The standard fixes this generator's output, so a stream number gives the same bytes on each
  // run.
  std::mt19937 random(stream);
  std::vector<ItemRecord> records(count);
  auto* bytes = reinterpret_cast<unsigned char*>(records.data());
  for (size_t i = 0; i < count * sizeof(ItemRecord); ++i)
    bytes[i] = static_cast<unsigned char>(random());
  // Some with short patterns and leftovers behind them.
  for (size_t i = 0; i < count; i += 3) {
    // A random unit is NUL once in 65536, so few records would otherwise have a terminator. Record
    // 9 gets one at unit 2 here and at unit 9 of the title, which caps the pattern lengths at 2
    // and 9.
    records[i].processPattern[i % 7] = u'\0';
    records[i].windowPattern[i % 11] = u'\0';
  }
  return records;
}

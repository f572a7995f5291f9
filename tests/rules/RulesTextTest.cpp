// The rules text both ways: every record comes back byte for byte, and each
// fault of a text is reported with its line.
#include <gtest/gtest.h>

#include "RuleRecords.h"
#include "RulesText.h"
#include "RulesTextLimits.h"
#include "Utf.h"

namespace {

// Walks both records as raw memory and stops at the first mismatch, so even units behind a
// pattern's terminator count. Offset and values print in decimal despite the function's name: 0x28
// against 0x26 reads "40 became 38".
std::string Hex(const ItemRecord& a, const ItemRecord& b) {
  const auto* x = reinterpret_cast<const unsigned char*>(&a);
  const auto* y = reinterpret_cast<const unsigned char*>(&b);
  for (size_t i = 0; i < sizeof a; ++i) {
    if (x[i] != y[i]) {
      return "first difference at byte " + std::to_string(i) + ": " + std::to_string(x[i]) +
             " became " + std::to_string(y[i]);
    }
  }
  return "same";
}

// Writes the records as text, parses that text and compares the result record by record. A failed
// ASSERT leaves this helper alone, not the calling test, so later lists are still tried; the name
// tells which list a message belongs to.
void ExpectRoundTrip(const std::vector<ItemRecord>& records, const std::string& name) {
  const std::string text = RulesToText(records);
  const ParsedRules parsed = RulesFromText(text);
  ASSERT_FALSE(parsed.error) << name << ": line " << parsed.error->line << ": "
                             << parsed.error->message << "\n"
                             << text;
  // Must hold before the loop, which indexes both lists with the same i.
  ASSERT_EQ(records.size(), parsed.records.size()) << name;
  for (size_t i = 0; i < records.size(); ++i) {
    // Compares whole records rather than fields, so units a pattern keeps behind its NUL must
    // survive as well. EXPECT lets every differing record of the list be reported.
    EXPECT_TRUE(SameBytes(records[i], parsed.records[i]))
        << name << ", record " << i << ": " << Hex(records[i], parsed.records[i]) << "\n"
        << RuleFieldsText(records[i]);
  }
}

TEST(RulesText, EveryEdgeRecordComesBackByteForByte) {
  std::vector<ItemRecord> all;
  for (const NamedRecord& r : EdgeRecords()) {
    // Alone first, so that a failure names the one edge record at fault.
    ExpectRoundTrip({r.record}, r.name);
    all.push_back(r.record);
  }
  // The same records in one text show that no field leaks from one rule into the next.
  ExpectRoundTrip(all, "all in one list");
}

TEST(RulesText, RandomRecordsComeBackByteForByte) {
  // Twenty streams of 50 records make 1000 in all. The stream number is an argument of the
  // generator, so each pass asks for a different list.
  for (unsigned stream = 1; stream <= 20; ++stream)
    ExpectRoundTrip(RandomRecords(50, stream), "random");
}

TEST(RulesText, NoRecordsIsTheHeaderAlone) {
  const std::string text = RulesToText({});
  // The leading newline limits the search to a table header at the start of a line; a header
  // comment may still mention [[rule]] further along its line.
  EXPECT_EQ(std::string::npos, text.find("\n[[rule]]"));
  const ParsedRules parsed = RulesFromText(text);
  EXPECT_FALSE(parsed.error);
  EXPECT_TRUE(parsed.records.empty());
}

TEST(RulesText, FieldsByNameInAFixedOrder) {
  ItemRecord keys = Item(u"notepad", u"", RotationAction::Keypress);
  keys.cwKeyCode = 0x28;
  keys.cwKeyData = 0x01500001;
  keys.ccwKeyCode = 0x26;
  keys.ccwKeyData = 0x01480001;
  keys.minRepeatTime = 30;
  keys.touchMode = static_cast<uint16_t>(TouchMode::Switched);
  keys.autoRepeat = 50;
  // The length of 3 is given because the string constructor would otherwise stop at the leading
  // NUL. The pattern itself is then empty, and the two units behind the NUL come out as
  // window_tail = "ab".
  SetUnits(keys.windowPattern, std::u16string(u"\0ab", 3));
  // 9 and 7 have no names, so both fields must fall back to plain numbers. With both patterns
  // empty, this record also gets the catch-all remark on its header line.
  ItemRecord odd = MakeDefaultRecord();
  odd.rotationAction = 9;
  odd.touchMode = 7;
  const std::string text = RulesToText({keys, odd});
  // A tail line appears only where units stand behind the terminator: rule 1 has window_tail but
  // no process_tail, and rule 2 has neither.
  const std::string expected =
      "\n[[rule]] # 1\n"
      "process = \"notepad\"\n"
      "window = \"\"\n"
      "window_tail = \"ab\"\n"
      "rotation = \"Keypress\"\n"
      "cw_key = 0x28\n"
      "cw_key_data = 0x01500001\n"
      "ccw_key = 0x26\n"
      "ccw_key_data = 0x01480001\n"
      "min_repeat_time = 30\n"
      "touch = \"Switched\"\n"
      "auto_repeat = 50\n"
      "marker = 0xDEABCDEF\n"
      "\n[[rule]] # 2, catch-all: fits every window\n"
      "process = \"\"\n"
      "window = \"\"\n"
      "rotation = 9\n"
      "cw_key = 0x00\n"
      "cw_key_data = 0x00000000\n"
      "ccw_key = 0x00\n"
      "ccw_key_data = 0x00000000\n"
      "min_repeat_time = 0\n"
      "touch = 7\n"
      "auto_repeat = 0\n"
      "marker = 0xDEABCDEF\n";
  // Proves that something precedes the rules, and keeps the unsigned subtraction on the next line
  // from wrapping round.
  ASSERT_GT(text.size(), expected.size());
  // Only the end of the text is compared, which leaves the wording of the header comment free to
  // change.
  EXPECT_EQ(expected, text.substr(text.size() - expected.size()));
  EXPECT_EQ('#', text[0]) << "a comment header comes first";
}

TEST(RulesText, UnitsThatNoStringHoldsAreWrittenAsNumbers) {
  ItemRecord r = MakeDefaultRecord();
  // 0xD800 is half of a surrogate pair and has no valid UTF-8 form. One such unit turns the whole
  // pattern into an array, so the plain "a" before it is written as 0x0061 too.
  SetUnits(r.processPattern, u"a\xD800");
  EXPECT_NE(std::string::npos, RuleFieldsText(r).find("process = [0x0061, 0xD800]\n"));
  // Quote, backslash and tab are escaped, while the non-Latin letter stays as its three UTF-8
  // bytes.
  EXPECT_EQ("\"\xE6\x97\xA5 \\\" \\\\ \\t\"", QuotedUnits(u"日 \" \\ \t"));
}

TEST(RulesText, LeftOutFieldsTakeTheDefaultRecordsValues) {
  // The first table is empty and must equal the default record in every byte; the second sets two
  // fields and takes the rest from the defaults.
  const ParsedRules parsed = RulesFromText("[[rule]]\n[[rule]]\nprocess = \"calc\"\ntouch = 2\n");
  ASSERT_FALSE(parsed.error) << parsed.error->message;
  ASSERT_EQ(2u, parsed.records.size());
  EXPECT_TRUE(SameBytes(MakeDefaultRecord(), parsed.records[0]));
  ItemRecord calc = Item(u"calc", u"");
  calc.touchMode = 2;
  EXPECT_TRUE(SameBytes(calc, parsed.records[1]));
  // One entry per rule, the line of its [[rule]] header counted from 1.
  EXPECT_EQ((std::vector<size_t>{1, 2}), parsed.lines);
}

TEST(RulesText, NumbersAndNamesAlikeInline) {
  // Inline tables load like [[rule]] headers. The units 0x63 and 0x61 spell "ca", octal 0o17 is
  // 15, and the single-quoted literal string keeps its backslash unescaped.
  const ParsedRules parsed = RulesFromText(
      "rule = [ { process = [0x63, 0x61], rotation = 5, touch = \"AlwaysOn\" },\n"
      "         { window = 'literal \\ string', rotation = \"Ignore\", cw_key = 0o17 } ]\n");
  ASSERT_FALSE(parsed.error) << parsed.error->message;
  ASSERT_EQ(2u, parsed.records.size());
  EXPECT_TRUE(PatternText(parsed.records[0].processPattern) == u"ca");
  EXPECT_EQ(5u, parsed.records[0].rotationAction);
  EXPECT_EQ(2u, parsed.records[0].touchMode);
  EXPECT_TRUE(PatternText(parsed.records[1].windowPattern) == u"literal \\ string");
  EXPECT_EQ(0u, parsed.records[1].rotationAction);
  EXPECT_EQ(15u, parsed.records[1].cwKeyCode);
}

TEST(RulesText, LettersAfterALineEndingBackslash) {
  // toml++ 3.3.0 asked whether such letters are whitespace and reached an
  // unreachable point.
  const ParsedRules parsed = RulesFromText("[[rule]]\nwindow = \"\"\"\\\n  \u00A7 Ж\"\"\"\n");
  ASSERT_FALSE(parsed.error) << parsed.error->message;
  ASSERT_EQ(1u, parsed.records.size());
  EXPECT_TRUE(PatternText(parsed.records[0].windowPattern) == u"\u00A7 Ж");
}

TEST(RulesText, Utf16TextAndByteOrderMarksLoad) {
  const std::string utf8 = "[[rule]]\r\nprocess = \"блокнот\"\r\n";
  ItemRecord expected = Item(u"блокнот", u"");
  std::string utf16 = "\xFF\xFE";
  for (char16_t unit : Utf8ToUtf16(utf8)) {
    // Low byte first, as the FF FE mark announces: the first letter of the Cyrillic name, U+0431,
    // becomes 31 04.
    utf16 += static_cast<char>(unit & 0xFF);
    utf16 += static_cast<char>(unit >> 8);
  }
  for (const std::string& text : {utf8, "\xEF\xBB\xBF" + utf8, utf16}) {
    const ParsedRules parsed = RulesFromText(text);
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    ASSERT_EQ(1u, parsed.records.size());
    EXPECT_TRUE(SameBytes(expected, parsed.records[0]));
  }
}

struct ErrorCase {
  const char* name;
  std::string text;
  // Counted from 1, and the line of the faulty key or value, not of the rule's header.
  size_t line;
  const char* message;  // a part of the message
};

TEST(RulesText, EachFaultNamesItsLine) {
  // A pattern field has room for 260 units. The cases below show its edges: 261 are refused, 260
  // fill it without a terminator, and 259 with their NUL leave room for a tail of 0.
  const std::string longPattern(261, 'x');
  // Limits are tried one step past the end: 65536 for 16 bits, 4294967296 for 32. A text with
  // several faults reports the earliest line. An empty message part matches any wording, so syntax
  // faults are checked by line alone.
  const ErrorCase cases[] = {
      {"unknown key", "[[rule]]\nprocess = \"a\"\nprocss = \"b\"\n", 3,
       "rule 1: unknown key \"procss\""},
      {"unknown key at the top", "# rules\nversion = 2\n[[rule]]\n", 2, "unknown key \"version\""},
      {"a sub-table", "[[rule]]\n[rule.keys]\ncw = 1\n", 2, "unknown key \"keys\""},
      {"rule as one table", "\n[rule]\nprocess = \"a\"\n", 2, "array of tables"},
      {"rule not tables", "rule = [1, 2]\n", 1, "array of tables"},
      {"not TOML", "[[rule]]\nprocess = \"a\n", 2, ""},
      {"no value", "[[rule]]\nprocess =\n", 2, ""},
      {"duplicate key", "[[rule]]\ntouch = 1\ntouch = 2\n", 3, ""},
      {"unknown action", "[[rule]]\n\nrotation = \"Sideways\"\n", 3,
       "rotation \"Sideways\" is none of"},
      {"unknown touch mode", "[[rule]]\ntouch = \"on\"\n", 2, "touch \"on\" is none of"},
      {"negative", "[[rule]]\nrotation = -1\n", 2, "rotation = -1 is out of range"},
      {"touch too big", "[[rule]]\ntouch = 65536\n", 2,
       "touch = 65536 is out of range (0 to 0xFFFF)"},
      {"repeat too big", "[[rule]]\nauto_repeat = 70000\n", 2,
       "auto_repeat = 70000 is out of range"},
      {"u32 too big", "[[rule]]\nmin_repeat_time = 4294967296\n", 2,
       "out of range (0 to 0xFFFFFFFF)"},
      {"key data too big", "[[rule]]\ncw_key_data = 0x1FFFFFFFF\n", 2, "cw_key_data = 8589934591"},
      {"not a number", "[[rule]]\ncw_key = \"A\"\n", 2, "cw_key must be a whole number"},
      {"a float", "[[rule]]\n[[rule]]\nmarker = 1.5\n", 3, "rule 2: marker must be a whole number"},
      {"a Boolean action", "[[rule]]\nrotation = true\n", 2, "rotation must be one of"},
      {"pattern not text", "[[rule]]\nprocess = 5\n", 2, "process must be a string or an array"},
      {"dotted key", "[[rule]]\nwindow.x = 1\n", 2, "window must be a string or an array"},
      {"unit out of range", "[[rule]]\nprocess = [0x41,\n  0x10000]\n", 3,
       "process unit = 65536 is out of range"},
      {"unit not a number", "[[rule]]\nwindow_tail = [\"a\"]\n", 2,
       "window_tail unit must be a whole number"},
      {"pattern too long", "[[rule]]\nprocess = \"" + longPattern + "\"\n", 2,
       "process is 261 UTF-16 units long"},
      {"NUL in a pattern", "[[rule]]\nwindow = \"a\\u0000b\"\n", 2, "window holds a NUL"},
      {"no room for the tail",
       "[[rule]]\nprocess = \"" + std::string(259, 'p') + "\"\nprocess_tail = \"t\"\n", 3,
       "room for 0"},
      {"tail behind a full pattern",
       "[[rule]]\nwindow = \"" + std::string(260, 'w') + "\"\nwindow_tail = [0]\n", 3,
       "room for 0"},
      {"the earliest of several", "[[rule]]\ntouch = 9999999\nbogus = 1\n", 2, "touch = 9999999"},
      {"the earliest line first", "[[rule]]\nzzz = 1\nauto_repeat = -5\n", 2,
       "unknown key \"zzz\""},
      {"invalid UTF-8", "[[rule]]\nprocess = \"\xC3\x28\"\n", 2, ""},
      {"a letter where whitespace may stand", "[[rule]]\nprocess = блокнот\n", 2, ""},
      {"a letter after a number", "[[rule]]\ncw_key_data = 1Ж\n", 2, ""},
  };
  for (const ErrorCase& c : cases) {
    const ParsedRules parsed = RulesFromText(c.text);
    // ASSERT because the next lines dereference the error.
    ASSERT_TRUE(parsed.error) << c.name;
    EXPECT_EQ(c.line, parsed.error->line) << c.name << ": " << parsed.error->message;
    EXPECT_NE(std::string::npos, parsed.error->message.find(c.message))
        << c.name << ": " << parsed.error->message;
    // Needed beside the search above, which an empty message would pass whenever the expected part
    // is empty too.
    EXPECT_FALSE(parsed.error->message.empty()) << c.name;
    // A fault discards everything, including whole rules that parsed before it, so a caller can't
    // save half a text.
    EXPECT_TRUE(parsed.records.empty()) << c.name;
  }
}

// Dots, braces and brackets in strings and comments count toward no limit.
TEST(RulesTextLimits, OnlyCodeCounts) {
  const std::string dots(40, '.');
  const struct {
    const char* name;
    std::string text;
    std::u16string window;
  } cases[] = {
      {"a basic string", "[[rule]]\nwindow = \"" + dots + "\"\n", Utf8ToUtf16(dots)},
      {"escaped quotes", "[[rule]]\nwindow = \"\\\"" + dots + "\\\"\"\n",
       Utf8ToUtf16("\"" + dots + "\"")},
      {"a literal string", "[[rule]]\nwindow = '" + dots + "'\n", Utf8ToUtf16(dots)},
      {"a comment", "# " + dots + " {{{ [[rule]]\n[[rule]] # " + dots + "\nwindow = \"\"\n", u""},
      {"a multi-line string of headers and braces",
       "[[rule]]\nwindow = \"\"\"\n[[rule]]\n{ " + dots + " \\\n[[rule]]\"\"\"\n",
       u"[[rule]]\n{ " + Utf8ToUtf16(dots) + u" [[rule]]"},
      {"a multi-line literal ending in quotes",
       "[[rule]]\nwindow = \'\'\'" + dots + "\n[[rule]]\'\'\'\'\'\n",
       Utf8ToUtf16(dots + "\n[[rule]]\'\'")},
  };
  for (const auto& c : cases) {
    const ParsedRules parsed = RulesFromText(c.text);
    ASSERT_FALSE(parsed.error) << c.name << ": line " << parsed.error->line << ": "
                               << parsed.error->message;
    ASSERT_EQ(1u, parsed.records.size()) << c.name;
    EXPECT_TRUE(PatternText(parsed.records[0].windowPattern) == c.window) << c.name;
  }
}

TEST(RulesTextLimits, EachLimitHoldsUpToItsValue) {
  std::string key = "a";
  for (size_t i = 1; i < kMaxRulesKeyParts; ++i) key += " . a";
  const ParsedRules sixteen = RulesFromText("[[rule]]\n" + key + " = 1\n");
  ASSERT_TRUE(sixteen.error);
  EXPECT_EQ("rule 1: unknown key \"a\"", sixteen.error->message);
  EXPECT_TRUE(CheckRulesTextLimits(key + ".a = 1"));

  const std::string deep = "[[rule]]\nprocess = " + std::string(kMaxRulesNesting, '[') +
                           std::string(kMaxRulesNesting, ']') + "\n";
  ASSERT_TRUE(RulesFromText(deep).error);
  EXPECT_EQ("rule 1: process unit must be a whole number", RulesFromText(deep).error->message);

  const std::string line(kMaxRulesTextLineBytes - 2, 'x');
  EXPECT_FALSE(CheckRulesTextLimits("# " + line + "\r\n# " + line));
  const std::optional<RulesTextError> longer = CheckRulesTextLimits("\n# " + line + "x");
  ASSERT_TRUE(longer);
  EXPECT_EQ(2u, longer->line);

  std::string rules;
  for (size_t i = 0; i < kMaxRules / 2; ++i) rules += "{}\n[[rule]]\n";
  EXPECT_FALSE(CheckRulesTextLimits(rules));
  const std::optional<RulesTextError> more = CheckRulesTextLimits(rules + "\n  [ [x]]");
  ASSERT_TRUE(more);
  EXPECT_EQ(kMaxRules + 2, more->line);
  EXPECT_EQ("more than 1,000,000 rules, the most a rules text may hold", more->message);
  EXPECT_EQ("1,000,000", WithThousands(1000000));
  EXPECT_EQ("999", WithThousands(999));
}

}  // namespace

/*
 * Builds dialog templates in memory and checks what ParseDialogTemplate reads from them. Bytes
 * appends the fields in order, and two functions use it to make one template in the extended
 * layout and one in the classic layout. The first two tests parse these whole, and the last parses
 * every shorter beginning of both.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DialogTemplate.h"

namespace {

// Little-endian template bytes, written field by field.
class Bytes {
 public:
  Bytes& Word(uint16_t v) {
    data.push_back(static_cast<uint8_t>(v));
    data.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
  }
  // The low word goes first, so 0x50010243 is stored as 43 02 01 50.
  Bytes& Dword(uint32_t v) {
    return Word(static_cast<uint16_t>(v)).Word(static_cast<uint16_t>(v >> 16));
  }
  // The closing zero is always written, so an empty string still takes two bytes.
  Bytes& Text(const std::u16string& s) {
    for (char16_t c : s) Word(c);
    return Word(0);
  }
  // Padding counts from the start of data, so the template must begin there. Each control has to
  // start on a multiple of four bytes.
  Bytes& Align() {
    while (data.size() % 4) data.push_back(0);
    return *this;
  }
  Bytes& Rect(int16_t x, int16_t y, int16_t cx, int16_t cy) {
    return Word(static_cast<uint16_t>(x))
        .Word(static_cast<uint16_t>(y))
        .Word(static_cast<uint16_t>(cx))
        .Word(static_cast<uint16_t>(cy));
  }
  std::vector<uint8_t> data;
};

// This style bit says that font fields follow the caption. A template that sets it must write
// them, or the parser would take later bytes for the font.
constexpr uint32_t kSetFont = 0x40;

// Template 136's first two controls, as a DIALOGEX.
std::vector<uint8_t> ExtendedTemplate() {
  Bytes b;
  // The words 1 and 0xFFFF at the start mark the extended layout. The style comes after the help
  // id and extended style, and then the number of controls.
  b.Word(1)
      .Word(0xFFFF)
      .Dword(0)
      .Dword(0)
      .Dword(0x80C80000u | kSetFont)
      .Word(2)
      .Rect(0, 0, 209, 115);
  // The two zero words stand for no menu and the default window class. Weight and the italic and
  // charset bytes sit between point size and font name.
  b.Word(0).Word(0).Text(u"Dialog").Word(8).Word(400).Word(0).Text(u"MS Shell Dlg");
  b.Align()
      .Dword(0)
      .Dword(0)
      .Dword(0x50010243u)
      .Rect(35, 3, 171, 146)
      .Dword(1000)
      .Word(0xFFFF)
      .Word(0x0085)
      .Word(0)
      .Word(0);
  // Here the id takes 32 bits, and 0xFFFF says that the class is given as an atom rather than as
  // text.
  b.Align()
      .Dword(0)
      .Dword(0)
      .Dword(0x50020000u)
      .Rect(3, 5, 27, 8)
      .Dword(1007)
      .Word(0xFFFF)
      .Word(0x0082)
      .Text(u"Process:")
      .Word(0);
  return b.data;
}

// A classic template with a named class and extra creation data.
std::vector<uint8_t> ClassicTemplate() {
  Bytes b;
  // The classic layout has no signature and starts with the style. Its font has no weight or
  // italic fields, and its control ids take 16 bits.
  b.Dword(0x80C80000u | kSetFont).Dword(0).Word(2).Rect(0, 0, 159, 161);
  b.Word(0).Word(0).Text(u"Dialog").Word(8).Text(u"MS Shell Dlg");
  b.Align()
      .Dword(0x50010000u)
      .Dword(0)
      .Rect(58, 144, 50, 14)
      .Word(2)
      .Word(0xFFFF)
      .Word(0x0080)
      .Text(u"Cancel")
      .Word(4);
  // These are the four bytes announced by the 4 before them. The parser has to step over them to
  // find the second control.
  b.Word(0xABCD).Word(0xEF01);
  // This control turns the usual forms round: its class is a name, and its text is the ordinal 7
  // after 0xFFFF.
  b.Align()
      .Dword(0x50000000u)
      .Dword(0)
      .Rect(3, 4, 28, 8)
      .Word(1101)
      .Text(u"SysListView32")
      .Word(0xFFFF)
      .Word(7)
      .Word(0);
  return b.data;
}

TEST(DialogTemplate, ReadsExtendedTemplates) {
  std::vector<uint8_t> bytes = ExtendedTemplate();
  DialogTemplate t;
  ASSERT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size(), &t));
  EXPECT_TRUE(t.extended);
  EXPECT_EQ(209, t.rect.cx);
  EXPECT_EQ(115, t.rect.cy);
  EXPECT_EQ(u"Dialog", t.caption);
  EXPECT_EQ(u"MS Shell Dlg", t.fontName);
  EXPECT_EQ(8, t.pointSize);
  ASSERT_EQ(2u, t.controls.size());
  EXPECT_EQ(1000u, t.controls[0].id);
  EXPECT_EQ(kComboBoxClassAtom, t.controls[0].windowClass.ordinal);
  EXPECT_EQ(171, t.controls[0].rect.cx);
  EXPECT_EQ(1007u, t.controls[1].id);
  EXPECT_EQ(kStaticClassAtom, t.controls[1].windowClass.ordinal);
  EXPECT_EQ(u"Process:", t.controls[1].text.name);
  EXPECT_EQ(3, t.controls[1].rect.x);
  EXPECT_EQ(5, t.controls[1].rect.y);
}

TEST(DialogTemplate, ReadsClassicTemplatesWithNamedClassesAndCreationData) {
  std::vector<uint8_t> bytes = ClassicTemplate();
  DialogTemplate t;
  ASSERT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size(), &t));
  EXPECT_FALSE(t.extended);
  ASSERT_EQ(2u, t.controls.size());
  EXPECT_EQ(2u, t.controls[0].id);
  EXPECT_EQ(u"Cancel", t.controls[0].text.name);
  EXPECT_EQ(1101u, t.controls[1].id);
  EXPECT_FALSE(t.controls[1].windowClass.isOrdinal);
  EXPECT_EQ(u"SysListView32", t.controls[1].windowClass.name);
  EXPECT_TRUE(t.controls[1].text.isOrdinal);
  EXPECT_EQ(7, t.controls[1].text.ordinal);
}

TEST(DialogTemplate, RefusesEveryCutShortTemplate) {
  for (const std::vector<uint8_t>& bytes : {ExtendedTemplate(), ClassicTemplate()}) {
    // Both templates end with a control's creation data count, so even one byte less leaves a
    // field incomplete.
    for (size_t size = 0; size < bytes.size(); ++size) {
      // Each beginning gets a vector of its own size, so a memory checker can notice a read past
      // the cut.
      std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
      DialogTemplate t;
      EXPECT_FALSE(ParseDialogTemplate(cut.data(), cut.size(), &t)) << "size " << size;
    }
  }
}

}  // namespace

// Reading a dialog template (DLGTEMPLATE or DLGTEMPLATEEX) from its bytes:
// the dialog's size and every control's identifier, class, text and
// rectangle in dialog units. Plain C++, so it is tested natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DialogUnitsRect {
  int16_t x = 0;
  int16_t y = 0;
  int16_t cx = 0;
  int16_t cy = 0;
};

// A name or an ordinal (class atoms such as 0x0082 for a static text).
struct NameOrOrdinal {
  bool isOrdinal = false;
  uint16_t ordinal = 0;
  std::u16string name;
};

struct ControlTemplate {
  uint32_t id = 0;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  DialogUnitsRect rect;
  NameOrOrdinal windowClass;
  NameOrOrdinal text;
};

struct DialogTemplate {
  bool extended = false;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  DialogUnitsRect rect;
  std::u16string caption;
  uint16_t pointSize = 0;
  std::u16string fontName;
  std::vector<ControlTemplate> controls;
};

// Class ordinals of the predefined controls.
constexpr uint16_t kButtonClassAtom = 0x0080;
constexpr uint16_t kEditClassAtom = 0x0081;
constexpr uint16_t kStaticClassAtom = 0x0082;
constexpr uint16_t kComboBoxClassAtom = 0x0085;

// Parses size bytes at data; false when they do not hold a whole template.
bool ParseDialogTemplate(const void* data, size_t size, DialogTemplate* out);

/*
 * Fetches an item's text in two messages, length first; if either fails the result is empty.
 */
#include "ComboBox.h"

std::wstring CComboBox::GetLBText(int index) const {
  LRESULT length = SendMessage(CB_GETLBTEXTLEN, index);
  if (length == CB_ERR) return std::wstring();
  // The extra unit holds the terminator the control writes; the resize removes it.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  LRESULT got = SendMessage(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(got == CB_ERR ? 0 : static_cast<size_t>(got));
  return text;
}

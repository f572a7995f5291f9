// A combo box.
#pragma once

#include <windows.h>

#include <string>

#include "Wnd_win.h"

class CComboBox : public CWnd {
 public:
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  // Adds text (sorted in by a sorted box); its index, or CB_ERR / CB_ERRSPACE.
  // A lower-case box lower-cases the caller's buffer, so text must be writable.
  int AddString(wchar_t* text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
  }
  // Adds a copy of text: safe for literals in every box.
  int AddStringCopy(const std::wstring& text) {
    std::wstring copy = text;
    return AddString(copy.data());
  }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, index)); }
  // Index of the entry equal to text without regard to case, or CB_ERR.
  int FindStringExact(int startAfter, const wchar_t* text) const {
    return static_cast<int>(
        SendMessage(CB_FINDSTRINGEXACT, startAfter, reinterpret_cast<LPARAM>(text)));
  }
};

// A font the object owns.
#pragma once

#include <windows.h>

// Holds a font handle and deletes it on destruction or before a new one replaces it; copying is
// barred so that two objects never delete one handle.
class CFont {
 public:
  CFont() = default;
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;
  ~CFont() { DeleteObject(); }

  HFONT m_hFont = nullptr;
  operator HFONT() const { return m_hFont; }

  bool CreateFontIndirect(const LOGFONTW& logFont) {
    DeleteObject();
    m_hFont = ::CreateFontIndirectW(&logFont);
    return m_hFont != nullptr;
  }
  void DeleteObject() {
    if (m_hFont) ::DeleteObject(m_hFont);
    m_hFont = nullptr;
  }
};

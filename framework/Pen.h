// A pen the object owns.
#pragma once

#include <windows.h>

// Owns one GDI pen: CreatePen frees the old one before making the next, and the destructor frees
// the last. Copying is deleted because two owners would free the same handle.
class CPen {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
  CPen(const CPen&) = delete;
  CPen& operator=(const CPen&) = delete;
  ~CPen() { DeleteObject(); }

  HPEN m_hPen = nullptr;
  operator HPEN() const { return m_hPen; }

  bool CreatePen(int style, int width, COLORREF colour) {
    DeleteObject();
    m_hPen = ::CreatePen(style, width, colour);
    return m_hPen != nullptr;
  }
  void DeleteObject() {
    if (m_hPen) ::DeleteObject(m_hPen);
    m_hPen = nullptr;
  }
};

// Device contexts: CDC wraps a handle it does not own; CPaintDC begins and
// ends painting of a window. Selections are restored by the caller with the
// object SelectObject returned.
#pragma once

#include <windows.h>

#include <string>

class CDC {
 public:
  explicit CDC(HDC dc = nullptr) : m_hDC(dc) {}
  HDC m_hDC;
  operator HDC() const { return m_hDC; }

  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int DrawText(const std::wstring& text, RECT* rect, UINT format) {
    return ::DrawTextW(m_hDC, text.c_str(), static_cast<int>(text.size()), rect, format);
  }
  BOOL MoveTo(int x, int y) { return ::MoveToEx(m_hDC, x, y, nullptr); }
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(HWND hwnd) : m_hwnd(hwnd) { m_hDC = ::BeginPaint(hwnd, &m_ps); }
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;
  ~CPaintDC() { ::EndPaint(m_hwnd, &m_ps); }
  const PAINTSTRUCT& Paint() const { return m_ps; }

 private:
  HWND m_hwnd;
  PAINTSTRUCT m_ps = {};
};

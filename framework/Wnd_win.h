// A window object. One window procedure serves every framework window: the
// object pointer sits in GWLP_USERDATA, bound at WM_NCCREATE (windows the
// framework creates), at WM_INITDIALOG (dialogs) or by SubclassWindow
// (controls of a dialog, windows of a system class), so a message finds its
// object with one read.
#pragma once

#include <windows.h>

#include <string>

#include "CmdTarget_win.h"
#include "Owners_win.h"

class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  ~CWnd() override;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }

  // The object bound to hwnd, or null.
  static CWnd* FromHandle(HWND hwnd);

  // Creates a window of a class registered with the framework's procedure
  // (RegisterFrameworkClass) and binds this object at WM_NCCREATE.
  bool CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x,
                int y, int cx, int cy, HWND parent, HMENU menuOrId);
  // Registers a class whose procedure is the framework's; returns its atom.
  static ATOM RegisterFrameworkClass(const wchar_t* className, UINT style, HICON icon,
                                     HCURSOR cursor, HBRUSH background);

  // Takes over an existing window (a control): its procedure becomes the
  // framework's, its old one is called for everything not handled here.
  bool SubclassWindow(HWND hwnd);
  bool SubclassDlgItem(int id, CWnd* parent);
  HWND UnsubclassWindow();

  // Message handling: derived classes override WindowProc, handle what they
  // need and pass the rest to the base, which ends in DefWindowProc.
  virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND: reflected to the sending control first, then RouteCommand.
  virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
  // The route of a command: this window's OnCmdMsg (a frame goes on to its
  // view, document and application).
  virtual bool RouteCommand(UINT id, bool probeOnly) { return OnCmdMsg(id, probeOnly); }
  // WM_NOTIFY: reflected to the sending control; *result is the answer.
  virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A WM_COMMAND or WM_NOTIFY that the parent reflects to this control;
  // true when handled here.
  virtual bool OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return false;
  }
  // After the last message of the window (WM_NCDESTROY): the object is no
  // longer bound. Heap-owned windows delete themselves here.
  virtual void PostNcDestroy() {}

  // Thin calls on the window.
  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageW(m_hWnd, msg, wParam, lParam);
  }
  BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::PostMessageW(m_hWnd, msg, wParam, lParam);
  }
  HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
  std::wstring GetWindowText() const;
  void SetWindowText(const wchar_t* text) { ::SetWindowTextW(m_hWnd, text); }
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
  BOOL UpdateWindow() { return ::UpdateWindow(m_hWnd); }
  BOOL DestroyWindow();
  void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
  void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
  BOOL MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE) {
    return ::MoveWindow(m_hWnd, x, y, cx, cy, repaint);
  }
  BOOL MoveWindow(const RECT& r, BOOL repaint = TRUE) {
    return ::MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
  }
  LONG_PTR GetStyle() const { return ::GetWindowLongPtrW(m_hWnd, GWL_STYLE); }
  HWND SetFocus() { return ::SetFocus(m_hWnd); }
  HWND SetCapture() { return ::SetCapture(m_hWnd); }
  int MessageBox(const wchar_t* text, const wchar_t* caption, UINT type) {
    return ::MessageBoxW(m_hWnd, text, caption, type);
  }

  // The framework's procedure, shared by all its windows.
  static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 protected:
  void Bind(HWND hwnd);
  // Called for WM_NCDESTROY after the default handling.
  void Unbind();

  win32::WindowSubclass m_subclass;  // set for subclassed windows
};

// The item dialog's layout checked against its template: a dialog of this
// process made from the editor's own template converts dialog units exactly
// as the editor's dialog does, at the same DPI.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include "DialogRelayout_win.h"

// A hidden dialog of this process made from template id of the editor's
// module, and the template as read.
class TemplateDialog {
 public:
  TemplateDialog(HMODULE editor, UINT id) {
    HRSRC found =
        ::FindResourceW(editor, MAKEINTRESOURCEW(id), reinterpret_cast<LPCWSTR>(RT_DIALOG));
    auto* dialog = found
                       ? static_cast<LPCDLGTEMPLATEW>(::LockResource(::LoadResource(editor, found)))
                       : nullptr;
    if (dialog) m_hwnd = ::CreateDialogIndirectParamW(nullptr, dialog, nullptr, QuietDialog, 0);
    LoadDialogTemplate(editor, id, &m_layout);
  }
  ~TemplateDialog() {
    if (m_hwnd) ::DestroyWindow(m_hwnd);
  }
  TemplateDialog(const TemplateDialog&) = delete;
  TemplateDialog& operator=(const TemplateDialog&) = delete;

  HWND hwnd() const { return m_hwnd; }
  const DialogTemplate& layout() const { return m_layout; }
  // The template's own size, in this dialog's pixels.
  RECT PixelRect() const {
    return DialogUnitsToPixels(m_hwnd, DialogUnitsRect{0, 0, m_layout.rect.cx, m_layout.rect.cy});
  }

 private:
  static INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

  HWND m_hwnd = nullptr;
  DialogTemplate m_layout;
};

// The control's rectangle in the dialog's client area; empty when the
// dialog has no such control.
inline RECT ControlRect(HWND dialog, int id) {
  RECT r = {};
  HWND item = ::GetDlgItem(dialog, id);
  if (!item) return r;
  ::GetWindowRect(item, &r);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Every control of the editor's dialog where the dialog manager put the same
// control of the dialog made from the template.
inline void ExpectLayout(HWND dialog, const TemplateDialog& expected, const char* name) {
  SCOPED_TRACE(name);
  ASSERT_EQ(17u, expected.layout().controls.size());
  for (const ControlTemplate& control : expected.layout().controls) {
    int id = static_cast<int>(control.id);
    ASSERT_NE(nullptr, ::GetDlgItem(dialog, id)) << id;
    RECT want = ControlRect(expected.hwnd(), id);
    RECT got = ControlRect(dialog, id);
    EXPECT_EQ(want.left, got.left) << "control " << id;
    EXPECT_EQ(want.top, got.top) << "control " << id;
    EXPECT_EQ(want.right, got.right) << "control " << id;
    EXPECT_EQ(want.bottom, got.bottom) << "control " << id;
  }
}

// The dialog is the template's width, and its height is grown by the OK
// button's row, which keeps the template's bottom margin below it. Its
// client rectangle.
inline RECT ExpectTemplateWidthAndOkRow(HWND dialog, const TemplateDialog& expected) {
  RECT client = {};
  ::GetClientRect(dialog, &client);
  RECT want = expected.PixelRect();
  LONG margin = want.bottom - ControlRect(expected.hwnd(), IDCANCEL).bottom;
  EXPECT_EQ(want.right, client.right);
  EXPECT_NE(nullptr, ::GetDlgItem(dialog, IDOK));
  EXPECT_EQ(ControlRect(dialog, IDOK).bottom + margin, client.bottom);
  return client;
}

#include "ItemDialogLayout_win.h"

#include <algorithm>
#include <vector>

#include "DialogRelayout_win.h"
#include "Dialog_win.h"
#include "EditorResources.h"
#include "OkButtonPlace.h"
#include "Trace_win.h"
#include "WinApp_win.h"

namespace {
DWORD Style(HWND window) { return static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)); }
DWORD ExStyle(HWND window) { return static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE)); }
}  // namespace

void ItemDialogLayout::Open(HWND dialog) {
  m_dialog = dialog;
  if (!DialogFrameHasDoneButton()) CreateOkButton();
  // A desktop dialog gets no size message as it opens.
  ApplyLayout(true);
}

UINT ItemDialogLayout::LayoutForScreen() {
  int width = ::GetSystemMetrics(SM_CXSCREEN);
  int height = ::GetSystemMetrics(SM_CYSCREEN);
  return height > width ? IDD_ADDITEM : IDD_ADDITEM_WIDE;
}

void ItemDialogLayout::ApplyLayout(bool opening) {
  // Resizing the dialog from here sends a size message of its own.
  if (m_layingOut || !m_dialog) return;
  m_layingOut = true;
  bool relayout = DialogRelayoutEnabled();
  DialogTemplate layout;
  if (LoadDialogTemplate(::GetModuleHandleW(nullptr),
                         relayout ? LayoutForScreen() : static_cast<UINT>(IDD_ADDITEM), &layout)) {
    if (relayout) RelayoutDialog(m_dialog, layout);
    RECT client =
        DialogUnitsToPixels(m_dialog, DialogUnitsRect{0, 0, layout.rect.cx, layout.rect.cy});
    SIZE needed = {client.right - client.left, client.bottom - client.top};
    if (m_okButton) needed = PlaceOkButton(needed);
    m_neededClient = needed;
    // The desktop dialog is not full-screen: at opening it gets the
    // layout's size; later it only grows to hold the layout.
    FitClient(needed, opening && relayout);
  }
  m_layingOut = false;
}

void ItemDialogLayout::CreateOkButton() {
  m_okButton =
      ::CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                        0, 0, 0, 0, m_dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)),
                        ::GetModuleHandleW(nullptr), nullptr);
  if (!m_okButton) {
    TRUNDLE_TRACE_FAILURE("CreateWindowExW", GetLastError());
    return;
  }
  ::SendMessageW(m_okButton, WM_SETFONT, ::SendMessageW(m_dialog, WM_GETFONT, 0, 0), FALSE);
  // In the tab order just before Cancel.
  HWND cancel = ::GetDlgItem(m_dialog, IDCANCEL);
  HWND before = cancel ? ::GetWindow(cancel, GW_HWNDPREV) : nullptr;
  ::SetWindowPos(m_okButton, before ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

SIZE ItemDialogLayout::PlaceOkButton(const SIZE& layoutClient) {
  auto inClient = [&](HWND control) {
    RECT r;
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&r), 2);
    return ClientRect{r.left, r.top, r.right, r.bottom};
  };
  HWND cancelButton = ::GetDlgItem(m_dialog, IDCANCEL);
  if (!cancelButton) {
    TRUNDLE_TRACE_FAILURE("GetDlgItem", GetLastError());
    return layoutClient;
  }
  std::vector<ClientRect> controls;
  for (HWND child = ::GetWindow(m_dialog, GW_CHILD); child;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (child != m_okButton) controls.push_back(inClient(child));
  }
  RECT gap = {0, 0, 3, 3};  // dialog units, as the templates keep from the edges
  ::MapDialogRect(m_dialog, &gap);
  OkButtonPlace place = ::PlaceOkButton(controls, inClient(cancelButton), layoutClient.cx,
                                        layoutClient.cy, gap.right);
  ::SetWindowPos(m_okButton, nullptr, place.button.left, place.button.top, place.button.width(),
                 place.button.height(), SWP_NOZORDER | SWP_NOACTIVATE);
  return SIZE{place.clientWidth, place.clientHeight};
}

void ItemDialogLayout::FitClient(const SIZE& size, bool exact) {
  RECT client;
  ::GetClientRect(m_dialog, &client);
  LONG width = exact ? size.cx : std::max(size.cx, client.right);
  LONG height = exact ? size.cy : std::max(size.cy, client.bottom);
  if (width == client.right && height == client.bottom) return;
  RECT frame = {0, 0, width, height};
  ::AdjustWindowRectEx(&frame, Style(m_dialog), FALSE, ExStyle(m_dialog));
  ::SetWindowPos(m_dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ItemDialogLayout::LimitTracking(MINMAXINFO& limits) const {
  if (m_neededClient.cx <= 0 || !m_dialog) return false;
  RECT frame = {0, 0, m_neededClient.cx, m_neededClient.cy};
  ::AdjustWindowRectEx(&frame, Style(m_dialog), FALSE, ExStyle(m_dialog));
  limits.ptMinTrackSize.x = frame.right - frame.left;
  limits.ptMinTrackSize.y = frame.bottom - frame.top;
  return true;
}

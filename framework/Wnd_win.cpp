/*
 * Ties window handles to CWnd objects and carries messages to them. StaticWndProc finds the object
 * in GWLP_USERDATA, WindowProc offers commands and notifications to OnCommand and OnNotify, and
 * what is left goes to DefWindowProc. Windows of a framework class are bound during creation,
 * others through SubclassWindow. WM_NCDESTROY ends the binding and lets the object delete itself.
 */
#include "Wnd_win.h"

#include "Trace_win.h"

CWnd::~CWnd() {
  if (m_hWnd && m_subclass) UnsubclassWindow();
  // A borrowed handle, such as the one in CListView's m_list, is bound to another object, whose
  // entry must stay.
  if (m_hWnd && FromHandle(m_hWnd) == this) ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  return hwnd ? reinterpret_cast<CWnd*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
}

void CWnd::Bind(HWND hwnd) {
  m_hWnd = hwnd;
  ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void CWnd::Unbind() {
  ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
  m_hWnd = nullptr;
  m_subclass.Release();
}

LRESULT CALLBACK CWnd::StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CWnd* self = FromHandle(hwnd);
  if (!self) {
    // Messages such as WM_GETMINMAXINFO can arrive before WM_NCCREATE, when no object is known
    // yet.
    if (msg != WM_NCCREATE) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    self = static_cast<CWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    if (!self) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    self->Bind(hwnd);
  }
  LRESULT result = self->WindowProc(msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    self->Unbind();
    // May delete the object, as CView does, so nothing may touch self after this.
    self->PostNcDestroy();
  }
  return result;
}

ATOM CWnd::RegisterFrameworkClass(const wchar_t* className, UINT style, HICON icon, HCURSOR cursor,
                                  HBRUSH background) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  // The first registration stands and later arguments are ignored; 1 is just a nonzero success,
  // not the class's atom.
  if (::GetClassInfoExW(instance, className, &wc)) return 1;
  wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = StaticWndProc;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hIconSm = icon;
  wc.hCursor = cursor ? cursor : ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = className;
  const ATOM atom = ::RegisterClassExW(&wc);
  if (!atom) TRUNDLE_TRACE_FAILURE("RegisterClassExW", GetLastError());
  return atom;
}

bool CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                    int x, int y, int cx, int cy, HWND parent, HMENU menuOrId) {
  HWND hwnd = ::CreateWindowExW(exStyle, className, title, style, x, y, cx, cy, parent, menuOrId,
                                ::GetModuleHandleW(nullptr), this);
  if (!hwnd) TRUNDLE_TRACE_FAILURE("CreateWindowExW", GetLastError());
  // A framework class has set m_hWnd through WM_NCCREATE by now; null means a class such as the
  // tool bar's.
  if (hwnd && !m_hWnd) {
    // A class with another procedure (a common control): take it over now.
    SubclassWindow(hwnd);
  }
  return hwnd != nullptr;
}

bool CWnd::SubclassWindow(HWND hwnd) {
  if (!hwnd || m_hWnd) return false;
  // Bound before the procedure changes, so StaticWndProc finds the object from the first message
  // on.
  Bind(hwnd);
  m_subclass = win32::WindowSubclass(hwnd, StaticWndProc);
  return true;
}

bool CWnd::SubclassDlgItem(int id, CWnd* parent) {
  HWND item = ::GetDlgItem(parent->m_hWnd, id);
  if (!item) TRUNDLE_TRACE_FAILURE("GetDlgItem", GetLastError());
  return SubclassWindow(item);
}

HWND CWnd::UnsubclassWindow() {
  HWND hwnd = m_hWnd;
  if (!hwnd) return nullptr;
  m_subclass.Reset();
  Unbind();
  return hwnd;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND && OnCommand(wParam, lParam)) return 0;
  if (msg == WM_NOTIFY) {
    LRESULT result = 0;
    if (OnNotify(wParam, lParam, &result)) return result;
  }
  return DefWindowProc(msg, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A control's own behaviour sits in its former procedure; DefWindowProcW would skip it.
  if (m_subclass) return ::CallWindowProcW(m_subclass.Previous(), m_hWnd, msg, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  HWND control = reinterpret_cast<HWND>(lParam);
  if (control) {
    CWnd* child = FromHandle(control);
    LRESULT ignored = 0;
    if (child && child->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored)) return true;
  }
  // Controls' notifications are not commands; menu, accelerator and tool-bar
  // commands are.
  if (control && HIWORD(wParam) != BN_CLICKED) return false;
  // A button's BN_CLICKED (0) and an accelerator (high word 1, no control) get here; an edit
  // control's EN_CHANGE does not.
  return RouteCommand(LOWORD(wParam), false);
}

bool CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  CWnd* child = FromHandle(header->hwndFrom);
  return child && child != this && child->OnChildNotify(WM_NOTIFY, wParam, lParam, result);
}

std::wstring CWnd::GetWindowText() const {
  int length = ::GetWindowTextLengthW(m_hWnd);
  // One more for the terminator; the resize below drops it, along with any excess when the
  // reported length was too large.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  int got = ::GetWindowTextW(m_hWnd, text.data(), length + 1);
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

#include "FrameWnd_win.h"

#include <commctrl.h>

#include "ResourceText_win.h"
#include "Trace_win.h"
#include "WinApp_win.h"

namespace {
const wchar_t* const kFrameClass = kFrameClassName;
constexpr UINT kFirstViewId = 0xE900;
}  // namespace

CFrameWnd::~CFrameWnd() = default;

bool CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CCreateContext* context) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  HICON icon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                                               0, 0, LR_DEFAULTSIZE | LR_SHARED));
  RegisterFrameworkClass(kFrameClass, CS_HREDRAW | CS_VREDRAW, icon, nullptr,
                         reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  m_accelerators = ::LoadAcceleratorsW(instance, MAKEINTRESOURCEW(resourceId));
  std::wstring title = ResourceStringPart(resourceId, 0);

  CREATESTRUCTW cs = {};
  cs.lpszClass = kFrameClass;
  cs.lpszName = title.c_str();
  cs.style = style;
  cs.x = CW_USEDEFAULT;
  cs.y = CW_USEDEFAULT;
  cs.cx = CW_USEDEFAULT;
  cs.cy = CW_USEDEFAULT;
  cs.hInstance = instance;
  if (!PreCreateWindow(cs)) return false;
  m_context = context;
  bool created = CreateEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx,
                          cs.cy, cs.hwndParent, cs.hMenu);
  m_context = nullptr;
  if (created) {
    // The one layout of the creation, with every bar made.
    RecalcLayout();
    if (CWinApp* app = AfxGetApp()) app->Loop().AddMessageFilter(this);
  }
  return created;
}

int CFrameWnd::OnCreate(CREATESTRUCTW* cs) {
  // Lacking a context or a view factory is no error: the frame then simply has no view.
  if (!m_context || !m_context->newView) return 0;
  CView* view = m_context->newView();
  if (!view) return -1;
  if (!view->Create(this, m_context->document, kFirstViewId)) {
    delete view;
    return -1;
  }
  m_activeView = view;
  return 0;
}

void CFrameWnd::AddTopBar(CWnd* bar) { m_topBars.push_back(bar); }

void CFrameWnd::RecalcLayout() {
  RECT client;
  GetClientRect(&client);
  int top = 0;
  // A bar counts by its own style: before the frame is first shown no child
  // is visible, and the view must already stand in its place then.
  for (CWnd* bar : m_topBars) {
    if (!bar->m_hWnd || !(::GetWindowLongW(bar->m_hWnd, GWL_STYLE) & WS_VISIBLE)) continue;
    bar->SendMessage(TB_AUTOSIZE);
    RECT r;
    bar->GetWindowRect(&r);
    int height = r.bottom - r.top;
    ::MoveWindow(bar->m_hWnd, 0, top, client.right, height, TRUE);
    top += height;
  }
  int bottom = client.bottom;
  if (m_bottomBar && (::GetWindowLongW(m_bottomBar, GWL_STYLE) & WS_VISIBLE)) {
    ::SendMessageW(m_bottomBar, WM_SIZE, 0, 0);
    RECT r;
    ::GetWindowRect(m_bottomBar, &r);
    bottom -= r.bottom - r.top;
  }
  if (m_activeView && m_activeView->m_hWnd) {
    int height = bottom - top;
    m_activeView->MoveWindow(0, top, client.right, height > 0 ? height : 0);
  }
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
  // While WM_CREATE makes the bars (a menu set then resizes the client), the
  // layout waits for the end of the creation.
  if (type != SIZE_MINIMIZED && !m_creating) RecalcLayout();
}

void CFrameWnd::OnClose() { DestroyWindow(); }

bool CFrameWnd::RouteCommand(UINT id, bool probeOnly) {
  // The first target to accept ends the route, so a view's handler hides one for the same id
  // further on.
  if (m_activeView && m_activeView->OnCmdMsg(id, probeOnly)) return true;
  if (OnCmdMsg(id, probeOnly)) return true;
  if (CDocument* document = GetActiveDocument()) {
    if (document->OnCmdMsg(id, probeOnly)) return true;
  }
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(id, probeOnly);
}

void CFrameWnd::EnableMenuCommands(HMENU popup) {
  int count = ::GetMenuItemCount(popup);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
    if (!::GetMenuItemInfoW(popup, static_cast<UINT>(i), TRUE, &info)) {
      TRUNDLE_TRACE_FAILURE("GetMenuItemInfoW", GetLastError());
      continue;
    }
    // Submenus and separators carry no command to probe.
    if (info.hSubMenu || (info.fType & MFT_SEPARATOR)) continue;
    bool handled = RouteCommand(info.wID, true);
    ::EnableMenuItem(popup, static_cast<UINT>(i),
                     MF_BYPOSITION | (handled ? MF_ENABLED : MF_GRAYED));
  }
}

bool CFrameWnd::AnswerToolTip(NMHDR* header) {
  // The tip of a tool-bar button is the second part of its command's string.
  auto* tip = reinterpret_cast<NMTTDISPINFOW*>(header);
  UINT id = static_cast<UINT>(header->idFrom);
  // With this flag idFrom is a window handle, not a command id.
  if (tip->uFlags & TTF_IDISHWND) return false;
  m_tipText = ResourceStringPart(id, 1);
  if (m_tipText.empty()) m_tipText = ResourceStringPart(id, 0);
  // The tool tip reads this pointer after the handler has returned, so the text lives in a member
  // rather than a local.
  tip->lpszText = m_tipText.data();
  tip->hinst = nullptr;
  return true;
}

bool CFrameWnd::PreTranslateMessage(MSG* msg) {
  if (!m_accelerators || !m_hWnd || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
    return false;
  // Keys for other windows, such as a dialog the frame merely owns, must not become frame
  // commands.
  if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return false;
  return ::TranslateAcceleratorW(m_hWnd, m_accelerators, msg) != 0;
}

LRESULT CFrameWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  switch (msg) {
    case WM_CREATE:
      result = DefWindowProc(msg, wParam, lParam);
      if (result != -1) {
        m_creating = true;
        result = OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
        m_creating = false;
      }
      break;
    case WM_SIZE:
      OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_CLOSE:
      OnClose();
      break;
    case WM_INITMENUPOPUP:
      EnableMenuCommands(reinterpret_cast<HMENU>(wParam));
      break;
    case WM_SETFOCUS:
      if (m_activeView && m_activeView->m_hWnd) ::SetFocus(m_activeView->m_hWnd);
      break;
    case WM_NOTIFY:
      if (reinterpret_cast<NMHDR*>(lParam)->code != TTN_GETDISPINFOW ||
          !AnswerToolTip(reinterpret_cast<NMHDR*>(lParam))) {
        result = CWnd::WindowProc(msg, wParam, lParam);
      }
      break;
    case WM_DESTROY:
      if (CWinApp* app = AfxGetApp()) {
        app->Loop().RemoveMessageFilter(this);
        if (app->m_pMainWnd == this) {
          app->m_pMainWnd = nullptr;
          ::PostQuitMessage(0);
        }
      }
      result = CWnd::WindowProc(msg, wParam, lParam);
      break;
    default:
      result = CWnd::WindowProc(msg, wParam, lParam);
      break;
  }
  return result;
}

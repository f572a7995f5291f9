#include "FileOpenDlg_win.h"

#include <windowsx.h>

#include "Dpi_win.h"
#include "MaskedImages_win.h"
#include "ShellIcons_win.h"
#include "Trace_win.h"
#include "WaitCursor_win.h"
#include "WindowFit.h"

namespace {

// The device's screen, to which the dialog is sized as it opens.
constexpr int kScreenWidth = 480;
constexpr int kScreenHeight = 640;

void MoveTo(CWnd& window, const ClientRect& r) {
  window.MoveWindow(r.left, r.top, r.width(), r.height(), TRUE);
}

ClientRect FromRect(const RECT& r) { return ClientRect{r.left, r.top, r.right, r.bottom}; }

// The tool-bar buttons' tips, with their keys.
struct ButtonTip {
  UINT command;
  const wchar_t* text;
};
constexpr ButtonTip kButtonTips[] = {
    {ID_FILEDLG_OPEN, L"Open (Enter)"},
    {ID_FILEDLG_CANCEL, L"Cancel (Esc)"},
    {ID_VIEW_SPLIT, L"Folders and files (Ctrl+1)"},
    {ID_VIEW_FOLDERS, L"Folders only (Ctrl+2)"},
    {ID_VIEW_LIST, L"Files only (Ctrl+3)"},
};

}  // namespace

CFileOpenDlg::CFileOpenDlg(CWnd* parent)
    : CHeaderDlg(IDD_FILEOPEN, parent), folder(L"\\"), m_fileList(*this), m_folderTree(*this) {
  title = L"File Open";
  m_accelerators =
      ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_FILEDLG_ACCELERATORS));
  if (!m_accelerators) TRUNDLE_TRACE_FAILURE("LoadAcceleratorsW", GetLastError());
}

void CFileOpenDlg::DoDataExchange(CDataExchange* dx) {
  CHeaderDlg::DoDataExchange(dx);
  DDX_Control(dx, IDC_FILE_LIST, m_fileList);
  DDX_Control(dx, IDC_FOLDER_TREE, m_folderTree);
}

void CFileOpenDlg::UpdateToolBar() {
  m_toolBar.PressButton(ID_VIEW_SPLIT, m_panes.viewMode == ViewMode::Split);
  m_toolBar.PressButton(ID_VIEW_FOLDERS, m_panes.viewMode == ViewMode::TreeOnly);
  m_toolBar.PressButton(ID_VIEW_LIST, m_panes.viewMode == ViewMode::ListOnly);
  m_toolBar.EnableButton(ID_FILEDLG_OPEN, m_fileChosen);
}

void CFileOpenDlg::SizeToScreen() {
  int dpi = static_cast<int>(WindowDpi(m_hWnd));
  // This is the client size wanted; at 192 DPI it is 960 by 1280. AdjustWindowRectEx then grows it
  // outward by the borders and caption.
  RECT frame = {0, 0, ScaleToDpi(kScreenWidth, dpi), ScaleToDpi(kScreenHeight, dpi)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetStyle()), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)));
  // The adjusted left and top are usually negative, so the window's size is the difference of the
  // edges and not right and bottom alone.
  SetWindowPos(m_hWnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFileOpenDlg::KeepOnWorkArea() {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  if (!::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
    TRUNDLE_TRACE_FAILURE("GetMonitorInfoW", GetLastError());
    return;
  }
  RECT frame;
  GetWindowRect(&frame);
  ClientRect fitted = FitInside(FromRect(frame), FromRect(monitor.rcWork));
  if (fitted == FromRect(frame)) return;
  SetWindowPos(m_hWnd, nullptr, fitted.left, fitted.top, fitted.width(), fitted.height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The bar sits along the bottom edge, below the panes, so that it covers
// neither the band nor the panes that start under it.
void CFileOpenDlg::PlaceToolBar() {
  if (!m_toolBar.Create(this, CCS_BOTTOM)) return;
  if (!m_toolBar.LoadToolBar(IDR_FILEDLG_TOOLBAR)) return;
  int percent = ArtPercent(WindowDpi(m_toolBar.m_hWnd));
  m_toolBarImages.Attach(LoadMaskedImages(ArtBitmapId(IDR_FILEDLG_TOOLBAR, percent),
                                          32 * percent / 100, 0, kToolBarMaskColour));
  if (m_toolBarImages.m_hImageList)
    m_toolBar.SendMessage(TB_SETIMAGELIST, 0,
                          reinterpret_cast<LPARAM>(m_toolBarImages.m_hImageList));
}

BOOL CFileOpenDlg::OnInitDialog() {
  CWaitCursor wait;
  CHeaderDlg::OnInitDialog();
  header.ScaleTo(static_cast<int>(WindowDpi(m_hWnd)));
  SizeToScreen();
  KeepOnWorkArea();
  PlaceToolBar();

  RECT client;
  GetClientRect(&client);
  if (m_toolBar.m_hWnd) client.bottom -= m_toolBar.Height();
  m_panes.Start(FromRect(client), header.height, static_cast<int>(WindowDpi(m_hWnd)));
  MoveTo(m_folderTree, m_panes.treeRect);
  MoveTo(m_fileList, m_panes.listRect);

  HIMAGELIST icons = ShellSmallIcons();
  m_folderTree.Setup(icons);
  m_fileList.Setup(icons);
  FollowSystemColours();
  m_fileList.Fill(L"\\", m_pattern);
  UpdateToolBar();
  return TRUE;
}

void CFileOpenDlg::FollowSystemColours() {
  m_folderTree.SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(::GetSysColor(COLOR_WINDOW)));
  m_folderTree.SendMessage(TVM_SETTEXTCOLOR, 0,
                           static_cast<LPARAM>(::GetSysColor(COLOR_WINDOWTEXT)));
  m_fileList.FollowSystemColours();
}

void CFileOpenDlg::DrawBody(CDC& dc) {
  if (m_panes.viewMode != ViewMode::Split) return;
  RECT client;
  GetClientRect(&client);
  dc.MoveTo(0, m_panes.splitterY);
  dc.LineTo(client.right, m_panes.splitterY);
  dc.MoveTo(0, m_panes.splitterY + m_panes.strip - 1);
  dc.LineTo(client.right, m_panes.splitterY + m_panes.strip - 1);
}

void CFileOpenDlg::OnSelectionChanged(int row) {
  m_fileChosen = row != -1;
  fileName = m_fileList.NameOf(row);
  UpdateToolBar();
}

void CFileOpenDlg::OnRowOpened(int) {
  if (m_fileChosen) EndDialog(IDOK);
}

void CFileOpenDlg::OnFolderSelected(const std::wstring& path) {
  folder = path;
  if (m_panes.viewMode != ViewMode::TreeOnly) m_fileList.Fill(folder, m_pattern);
  // No row of the new folder is selected yet.
  fileName.clear();
  m_fileChosen = false;
  UpdateToolBar();
}

void CFileOpenDlg::GoToParentFolder() {
  HTREEITEM selected = m_folderTree.GetNextItem(nullptr, TVGN_CARET);
  HTREEITEM parent = selected ? m_folderTree.GetParentItem(selected) : nullptr;
  if (parent)
    m_folderTree.SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(parent));
}

bool CFileOpenDlg::PreTranslateMessage(MSG* msg) {
  if (m_hWnd && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_BACK) {
      GoToParentFolder();
      return true;
    }
    if (m_accelerators && ::TranslateAcceleratorW(m_hWnd, m_accelerators, msg)) return true;
  }
  return CHeaderDlg::PreTranslateMessage(msg);
}

void CFileOpenDlg::MovePanes() {
  MoveTo(m_folderTree, m_panes.treeRect);
  MoveTo(m_fileList, m_panes.listRect);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  ::UpdateWindow(m_hWnd);
}

void CFileOpenDlg::SetViewMode(ViewMode mode) {
  PanePlacement p = m_panes.SetViewMode(mode);
  if (p.showTree) {
    m_folderTree.ShowWindow(SW_SHOW);
    MoveTo(m_folderTree, p.tree);
  } else {
    m_folderTree.ShowWindow(SW_HIDE);
  }
  if (p.showList) {
    m_fileList.ShowWindow(SW_SHOW);
    MoveTo(m_fileList, p.list);
  } else {
    m_fileList.ShowWindow(SW_HIDE);
  }
  if (p.refillList) m_fileList.Fill(folder, m_pattern);
  UpdateToolBar();
  // The boundary lines come and go with the split mode.
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CFileOpenDlg::OnCmdMsg(UINT id, bool probeOnly) {
  switch (id) {
    case ID_FILEDLG_OPEN:
      // From its key too, only while the button is enabled.
      if (!probeOnly && m_fileChosen) EndDialog(IDOK);
      return true;
    case ID_FILEDLG_CANCEL:
      if (!probeOnly) EndDialog(IDCANCEL);
      return true;
    case ID_VIEW_SPLIT:
      if (!probeOnly) SetViewMode(ViewMode::Split);
      return true;
    case ID_VIEW_FOLDERS:
      if (!probeOnly) SetViewMode(ViewMode::TreeOnly);
      return true;
    case ID_VIEW_LIST:
      if (!probeOnly) SetViewMode(ViewMode::ListOnly);
      return true;
    default:
      break;
  }
  return CHeaderDlg::OnCmdMsg(id, probeOnly);
}

bool CFileOpenDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // TTN_GETDISPINFOW: a tool-bar button's tip.
  if (header->code == TTN_GETDISPINFOW) {
    auto* tip = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    if (!(tip->uFlags & TTF_IDISHWND)) {
      for (const ButtonTip& t : kButtonTips) {
        if (t.command != header->idFrom) continue;
        tip->lpszText = const_cast<wchar_t*>(t.text);
        tip->hinst = nullptr;
        *result = 0;
        return true;
      }
    }
  }
  return CHeaderDlg::OnNotify(wParam, lParam, result);
}

LRESULT CFileOpenDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SYSCOLORCHANGE:
      // The common controls keep the system's colours until told.
      for (HWND child : {m_folderTree.m_hWnd, m_fileList.m_hWnd, m_toolBar.m_hWnd}) {
        if (child) ::SendMessageW(child, WM_SYSCOLORCHANGE, wParam, lParam);
      }
      FollowSystemColours();
      ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    // The stylus on the dialog's own surface: the band, the boundary strip.
    case WM_LBUTTONDOWN:
      if (m_panes.viewMode == ViewMode::Split) {
        SetCapture();
        m_panes.StylusDown(GET_Y_LPARAM(lParam));
      }
      break;
    case WM_MOUSEMOVE:
      if (m_panes.StylusMove(GET_Y_LPARAM(lParam))) MovePanes();
      break;
    case WM_LBUTTONUP:
      if (m_panes.StylusUp()) {
        ::ReleaseCapture();
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        ::UpdateWindow(m_hWnd);
      }
      break;
    default:
      break;
  }
  return CHeaderDlg::WindowProc(msg, wParam, lParam);
}

/*
 * Runs the file chooser's window: its set-up, its drawing and the routing of its input.
 * OnInitDialog sizes the window, places the tool bar, lays out the panes and then fills the tree
 * and the list, with later steps relying on sizes set by earlier ones. After that, stylus messages
 * and view commands go to panes, which computes rectangles that the code here applies to the two
 * controls. Notifications are sorted by the control that sent them and passed to the list and tree
 * handlers. folder, pattern and panes.viewMode are shared by these paths.
 */
#include "FileOpenDlg_win.h"

#include <shellapi.h>
#include <windowsx.h>

#include "Dpi_win.h"
#include "FileOrder.h"
#include "MaskedImages_win.h"
#include "Trace_win.h"
#include "WaitCursor_win.h"

namespace {

// The device's screen, to which the dialog is sized as it opens.
constexpr int kScreenWidth = 480;
constexpr int kScreenHeight = 640;

ClientRect ToPane(const RECT& r) { return ClientRect{r.left, r.top, r.right, r.bottom}; }

void MoveTo(CWnd& window, const ClientRect& r) {
  window.MoveWindow(r.left, r.top, r.width(), r.height(), TRUE);
}

}  // namespace

CFileOpenDlg::CFileOpenDlg(CWnd* parent)
    : CHeaderDlg(IDD_FILEOPEN, parent), folder(L"\\"), pattern(L"*"), sortKey(kInitialSortKey) {
  title = L"File Open";
  wchar_t picture[64] = {};
  // A result of 0 means failure and leaves dateFormat empty.
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, picture, 64) > 0) {
    dateFormat = picture;
  } else {
    TRUNDLE_TRACE_FAILURE("GetLocaleInfoW", GetLastError());
  }
}

void CFileOpenDlg::DoDataExchange(CDataExchange* dx) {
  CHeaderDlg::DoDataExchange(dx);
  DDX_Control(dx, IDC_FILE_LIST, fileList);
  DDX_Control(dx, IDC_FOLDER_TREE, folderTree);
}

int CFileOpenDlg::IconIndex(const std::wstring& path) const {
  // The dialog's paths are root-relative (on the current drive); the shell
  // here parses only full ones.
  wchar_t full[MAX_PATH];
  DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
  if (length == 0) TRUNDLE_TRACE_FAILURE("GetFullPathNameW", GetLastError());
  // GetFullPathNameW returns 0 on failure and the size it needs when the buffer is too small. In
  // both cases full holds no usable path, so the lookup falls back to path as given.
  const wchar_t* lookup = length > 0 && length < MAX_PATH ? full : path.c_str();
  SHFILEINFOW info = {};
  SHGetFileInfoW(lookup, 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
  return info.iIcon;
}

void CFileOpenDlg::UpdateToolBar() {
  toolBar.PressButton(ID_VIEW_SPLIT, panes.viewMode == ViewMode::Split);
  toolBar.PressButton(ID_VIEW_FOLDERS, panes.viewMode == ViewMode::TreeOnly);
  toolBar.PressButton(ID_VIEW_LIST, panes.viewMode == ViewMode::ListOnly);
  toolBar.EnableButton(ID_FILEDLG_OPEN, fileChosen != FALSE);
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

// The bar sits along the bottom edge, below the panes, so that it covers
// neither the band nor the panes that start under it.
void CFileOpenDlg::PlaceToolBar() {
  // A failed step ends the set-up early. OnInitDialog reserves room for the bar only if its window
  // exists.
  if (!toolBar.Create(this, CCS_BOTTOM)) return;
  if (!toolBar.LoadToolBar(IDR_FILEDLG_TOOLBAR)) return;
  int percent = ArtPercent(WindowDpi(toolBar.m_hWnd));
  // An image is 32 pixels wide at 100 percent, so art for 150 percent is cut every 32 * 150 / 100
  // = 48 pixels. The list is kept in a member because the bar goes on using the handle after this
  // method returns.
  toolBarImages.Attach(LoadMaskedImages(ArtBitmapId(IDR_FILEDLG_TOOLBAR, percent),
                                        32 * percent / 100, 0, kToolBarMaskColour));
  if (toolBarImages.m_hImageList)
    toolBar.SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(toolBarImages.m_hImageList));
}

BOOL CFileOpenDlg::OnInitDialog() {
  CWaitCursor wait;
  CHeaderDlg::OnInitDialog();
  // The band must be scaled before panes.Start reads header.height, or the tree would be placed
  // for the wrong band.
  header.ScaleTo(static_cast<int>(WindowDpi(m_hWnd)));
  SizeToScreen();
  PlaceToolBar();

  RECT client;
  GetClientRect(&client);
  // The panes must end above the bar, so its height comes off before they are laid out.
  if (toolBar.m_hWnd) client.bottom -= toolBar.Height();
  panes.Start(ToPane(client), header.height, static_cast<int>(WindowDpi(m_hWnd)));
  MoveTo(folderTree, panes.treeRect);
  MoveTo(fileList, panes.listRect);

  // The shell's small-icon list; no file of that name needs to exist.
  SHFILEINFOW info = {};
  HIMAGELIST shellList = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"dummy.txt", 0, &info, sizeof info,
                     SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES));
  systemImages.Attach(shellList);
  fileList.SetImageList(systemImages, LVSIL_SMALL);
  folderTree.SetImageList(systemImages, TVSIL_NORMAL);
  // The system image list belongs to the shell and must not be destroyed here, so the wrapper lets
  // go of it once both controls have the handle.
  systemImages.Detach();

  int rootIcon = IconIndex(L"\\");
  // The -1 is kChildrenUnknown: the root shows an expand button, and its folders are searched for
  // when it is first expanded. I_CHILDRENCALLBACK makes the tree ask for the child count through
  // OnTreeGetDispInfo.
  folderTree.InsertItem(L"\\", rootIcon, rootIcon, I_CHILDRENCALLBACK, -1, TVI_ROOT, TVI_LAST);

  InsertColumns();
  FillList(L"\\", pattern);
  CreateArrowImages();
  UpdateSortArrows();
  UpdateToolBar();
  return TRUE;
}

void CFileOpenDlg::DrawBody(CDC& dc) {
  if (panes.viewMode != ViewMode::Split) return;
  RECT client;
  GetClientRect(&client);
  dc.MoveTo(0, panes.splitterY);
  dc.LineTo(client.right, panes.splitterY);
  // The second line takes the last pixel row of the strip. With splitterY 252 and strip 7 the
  // lines lie at 252 and 258, and the list starts at 259.
  dc.MoveTo(0, panes.splitterY + panes.strip - 1);
  dc.LineTo(client.right, panes.splitterY + panes.strip - 1);
}

void CFileOpenDlg::MovePanes() {
  MoveTo(folderTree, panes.treeRect);
  MoveTo(fileList, panes.listRect);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  ::UpdateWindow(m_hWnd);
}

void CFileOpenDlg::SetViewMode(ViewMode mode) {
  PanePlacement p = panes.SetViewMode(mode);
  if (p.showTree) {
    folderTree.ShowWindow(SW_SHOW);
    MoveTo(folderTree, p.tree);
  } else {
    folderTree.ShowWindow(SW_HIDE);
  }
  if (p.showList) {
    fileList.ShowWindow(SW_SHOW);
    MoveTo(fileList, p.list);
  } else {
    fileList.ShowWindow(SW_HIDE);
  }
  // OnTreeSelChanged leaves the list alone in TreeOnly mode, so its rows may still be those of an
  // earlier folder.
  if (p.refillList) FillList(folder, pattern);
  UpdateToolBar();
  // The boundary lines come and go with the split mode.
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// With probeOnly set, the result only tells whether the command has a handler here, and nothing is
// carried out.
bool CFileOpenDlg::OnCmdMsg(UINT id, bool probeOnly) {
  switch (id) {
    case ID_FILEDLG_OPEN:
      if (!probeOnly) EndDialog(IDOK);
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

LRESULT CFileOpenDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // The stylus on the dialog's own surface: the band, the boundary strip.
    case WM_LBUTTONDOWN:
      if (panes.viewMode == ViewMode::Split) {
        // Capture keeps the moves and the release coming to the dialog when the stylus slides over
        // a pane, which would otherwise receive them.
        SetCapture();
        panes.StylusDown(GET_Y_LPARAM(lParam));
      }
      break;
    case WM_MOUSEMOVE:
      // During capture y can be negative, above the client area; GET_Y_LPARAM keeps the sign.
      // Outside a drag StylusMove returns false and nothing is moved.
      if (panes.StylusMove(GET_Y_LPARAM(lParam))) MovePanes();
      break;
    case WM_LBUTTONUP:
      if (panes.StylusUp()) {
        ::ReleaseCapture();
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        ::UpdateWindow(m_hWnd);
      }
      break;
    default:
      break;
  }
  // The stylus cases break instead of returning, so the base class sees those messages too.
  return CHeaderDlg::WindowProc(msg, wParam, lParam);
}

bool CFileOpenDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  NMHDR* h = reinterpret_cast<NMHDR*>(lParam);
  if (h->hwndFrom == fileList.m_hWnd) {
    switch (h->code) {
      case NM_CUSTOMDRAW:
        *result = OnListCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        return true;
      case LVN_GETDISPINFOW:
        OnListGetDispInfo(reinterpret_cast<NMLVDISPINFOW*>(lParam));
        *result = 0;
        return true;
      case NM_CLICK:
        OnListClick();
        *result = 0;
        return true;
      default:
        break;
    }
  } else if (h->hwndFrom && h->hwndFrom == fileList.GetHeaderCtrl()) {
    switch (h->code) {
      // Either form may arrive, depending on the heading's notification format. iItem has the same
      // place in both structures, so one cast serves.
      case HDN_ITEMCLICKW:
      case HDN_ITEMCLICKA:
        OnHeadingTap(reinterpret_cast<NMHEADERW*>(lParam)->iItem);
        *result = 0;
        return true;
      default:
        break;
    }
  } else if (h->hwndFrom == folderTree.m_hWnd) {
    switch (h->code) {
      case TVN_ITEMEXPANDINGW:
        OnTreeExpanding(reinterpret_cast<NMTREEVIEWW*>(lParam));
        *result = 0;
        return true;
      case TVN_GETDISPINFOW:
        OnTreeGetDispInfo(reinterpret_cast<NMTVDISPINFOW*>(lParam));
        *result = 0;
        return true;
      case TVN_SELCHANGEDW:
        OnTreeSelChanged(reinterpret_cast<NMTREEVIEWW*>(lParam));
        *result = 0;
        return true;
      default:
        break;
    }
  }
  return CHeaderDlg::OnNotify(wParam, lParam, result);
}

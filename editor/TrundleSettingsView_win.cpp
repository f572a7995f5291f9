#include "TrundleSettingsView_win.h"

#include <commctrl.h>

#include "AddItemDlg_win.h"
#include "EditorResources.h"
#include "MainFrame_win.h"
#include "Owners_win.h"
#include "SettingsFiles.h"
#include "SettingsSave.h"
#include "Trace_win.h"
#include "TrundlePaths_win.h"

namespace {
constexpr int kMarkSize = 16;

// The state image that marks the governing row: a right-pointing triangle.
HIMAGELIST MakeRowMark() {
  HIMAGELIST images = ImageList_Create(kMarkSize, kMarkSize, ILC_COLOR24 | ILC_MASK, 1, 0);
  if (!images) {
    TRUNDLE_TRACE_FAILURE("ImageList_Create", GetLastError());
    return nullptr;
  }
  const COLORREF kMaskColour = RGB(255, 0, 255);
  win32::UniqueBitmap bitmap;
  {
    win32::WindowDc screen(nullptr);
    win32::UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
    bitmap.Reset(::CreateCompatibleBitmap(screen.Get(), kMarkSize, kMarkSize));
    win32::SelectedObject selectedBitmap(dc.Get(), bitmap.Get());
    RECT all = {0, 0, kMarkSize, kMarkSize};
    ::FillRect(dc.Get(), &all, win32::UniqueBrush(::CreateSolidBrush(kMaskColour)).Get());
    win32::UniqueBrush highlight(::CreateSolidBrush(::GetSysColor(COLOR_HIGHLIGHT)));
    win32::SelectedObject brush(dc.Get(), highlight.Get());
    win32::SelectedObject pen(dc.Get(), ::GetStockObject(NULL_PEN));
    const POINT triangle[] = {{4, 3}, {13, 8}, {4, 13}};
    ::Polygon(dc.Get(), triangle, 3);
  }
  ImageList_AddMasked(images, bitmap.Get(), kMaskColour);
  return images;
}

constexpr UINT kSaveMessageStyle = MB_OK | MB_ICONSTOP | MB_TOPMOST;  // 0x40010
}  // namespace

CTrundleSettingsView::CTrundleSettingsView() : m_rows(GetListCtrl(), m_items) {}

const EditorState* CTrundleSettingsView::State() const {
  auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame());
  return frame ? &frame->State() : nullptr;
}

const ExclusionList* CTrundleSettingsView::Exclusions() const {
  const EditorState* state = State();
  return state ? &state->Exclusions().exclusions : nullptr;
}

void CTrundleSettingsView::OnInitialUpdate() {
  CListView::OnInitialUpdate();
  CListCtrl& list = GetListCtrl();
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  MakeMark();
  // The control holds no states of a virtual list's rows but the selection
  // and focus: it asks for the mark with the row's text.
  list.SendMessage(LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK);
  LoadList();
  // The column goes in once the count has settled the scroll bar, filling
  // the client area: the control lays out its rows anew at each width set.
  RECT client = {};
  ::GetClientRect(m_hWnd, &client);
  LVCOLUMNW column = {};
  column.mask = LVCF_WIDTH | LVCF_SUBITEM;
  column.cx = client.right;
  column.iSubItem = 0;
  list.InsertColumn(0, column);
}

void CTrundleSettingsView::MakeMark() {
  HIMAGELIST mark = MakeRowMark();
  if (!mark) return;
  if (HIMAGELIST old = GetListCtrl().SetImageList(mark, LVSIL_STATE)) ImageList_Destroy(old);
}

void CTrundleSettingsView::FitColumn() {
  // The only column fills the client area; an unchanged width is not set
  // again (the control lays out its rows anew at each set).
  RECT client = {};
  ::GetClientRect(m_hWnd, &client);
  CListCtrl& list = GetListCtrl();
  if (list.SendMessage(LVM_GETCOLUMNWIDTH, 0, 0) != client.right)
    list.SetColumnWidth(0, client.right);
}

LRESULT CTrundleSettingsView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_WINDOWPOSCHANGED) {
    LRESULT result = CListView::WindowProc(msg, wParam, lParam);
    FitColumn();
    return result;
  }
  if (msg == WM_SYSCOLORCHANGE) {
    LRESULT result = CListView::WindowProc(msg, wParam, lParam);
    MakeMark();
    return result;
  }
  return CListView::WindowProc(msg, wParam, lParam);
}

bool CTrundleSettingsView::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg != WM_NOTIFY) return false;
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  switch (header->code) {
    case LVN_GETDISPINFOW: {
      auto& info = *reinterpret_cast<NMLVDISPINFOW*>(lParam);
      m_rows.GetDisplayInfo(info);
      if (info.item.mask & LVIF_STATE) {
        info.item.state &= ~LVIS_STATEIMAGEMASK;
        if (info.item.iItem == m_markedRow) info.item.state |= INDEXTOSTATEIMAGEMASK(1);
      }
      *result = 0;
      return true;
    }
    case LVN_ODFINDITEMW:
      *result = m_rows.FindRow(*reinterpret_cast<NMLVFINDITEMW*>(lParam));
      return true;
    case NM_DBLCLK:
      // A double click on a row edits it, after the click has selected it.
      if (reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem >= 0 && GetParentFrame())
        GetParentFrame()->PostMessage(WM_COMMAND, MAKEWPARAM(ID_ITEM_EDIT, 0));
      *result = 0;
      return true;
    default:
      return false;
  }
}

bool CTrundleSettingsView::OnCmdMsg(UINT id, bool probeOnly) {
  struct Handler {
    UINT id;
    void (CTrundleSettingsView::*run)();
  };
  static const Handler kHandlers[] = {
      {ID_FILE_SAVE, &CTrundleSettingsView::OnFileSave},
      {ID_FILE_IMPORT, &CTrundleSettingsView::ImportItems},
      {ID_ITEM_NEW, &CTrundleSettingsView::OnItemNew},
      {ID_ITEM_EDIT, &CTrundleSettingsView::OnItemEdit},
      {ID_ITEM_MOVE_UP, &CTrundleSettingsView::OnMoveUp},
      {ID_ITEM_MOVE_DOWN, &CTrundleSettingsView::OnMoveDown},
      {ID_ITEM_DELETE, &CTrundleSettingsView::OnDelete},
  };
  for (const Handler& handler : kHandlers) {
    if (handler.id != id) continue;
    if (!probeOnly) {
      m_rows.TakeStates();
      (this->*handler.run)();
      m_rows.Show();
      ++m_listGeneration;
    }
    return true;
  }
  return false;
}

// Going from row 2 to row 5 redraws both: LVM_REDRAWITEMS only invalidates, and by the time row 2
// is painted m_markedRow is 5, so its triangle is gone. With -1 on either side that redraw is left
// out.
void CTrundleSettingsView::MarkGoverningRow(int row) {
  if (row == m_markedRow) return;
  CListCtrl& list = GetListCtrl();
  if (m_markedRow >= 0) list.SendMessage(LVM_REDRAWITEMS, m_markedRow, m_markedRow);
  m_markedRow = row;
  if (row >= 0) list.SendMessage(LVM_REDRAWITEMS, row, row);
}

void CTrundleSettingsView::OnMoveUp() { m_items.MoveUp(); }
void CTrundleSettingsView::OnMoveDown() { m_items.MoveDown(); }
void CTrundleSettingsView::OnDelete() { m_items.DeleteSelected(); }

void CTrundleSettingsView::OnItemNew() {
  CAddItemDlg dialog(Exclusions(), nullptr);
  if (dialog.DoModal() == IDOK) m_items.AddItem(dialog.m_item);
}

void CTrundleSettingsView::OnItemEdit() {
  int row = FirstSelectedRow();
  if (row == -1) return;
  const ItemRecord* record = m_items.ValidRecord(row);
  if (!record) return;
  CAddItemDlg dialog(Exclusions(), nullptr);
  dialog.m_item = *record;
  dialog.m_catchAll = IsCatchAll(*record) ? 1 : 0;
  if (dialog.DoModal() == IDOK) m_items.EditItem(row, dialog.m_item);
}

void CTrundleSettingsView::LoadList() {
  m_items.LoadFile(PlatformFiles(), ThisProgramPaths().settingsFile());
  m_rows.Show();
}

bool CTrundleSettingsView::SaveList() {
  SaveResult result =
      SaveItemFile(PlatformFiles(), ThisProgramPaths().settingsFile(), m_items.RecordsToSave());
  if (result == SaveResult::CreateFailed) {
    MessageBox(L"Error creating save file!", kMessageCaption, kSaveMessageStyle);
    return false;
  }
  if (result == SaveResult::WriteFailed) {
    MessageBox(L"Error writing file!", kMessageCaption, kSaveMessageStyle);
    return false;
  }
  m_items.MarkSaved();
  if (const EditorState* state = State()) state->SignalSaved();
  return true;
}

#include "TrundleSettingsView.h"

#include "AddItemDlg.h"
#include "EditorResources.h"
#include "EditorState.h"
#include "SettingsFiles.h"
#include "SettingsSave.h"

namespace {
constexpr int kInitialColumnWidth = 480;
constexpr UINT kSaveMessageStyle = MB_OK | MB_ICONSTOP | MB_TOPMOST;  // 0x40010
}  // namespace

CTrundleSettingsView::CTrundleSettingsView() : m_rows(GetListCtrl()), m_items(m_rows, settingsModified) {}

void CTrundleSettingsView::OnInitialUpdate() {
  CListView::OnInitialUpdate();
  LONG_PTR style = GetStyle();
  style = (style & ~static_cast<LONG_PTR>(0x2)) | LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER;
  ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, style);
  CListCtrl& list = GetListCtrl();
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  LVCOLUMNW column = {};
  column.mask = LVCF_WIDTH | LVCF_SUBITEM;
  column.cx = kInitialColumnWidth;
  column.iSubItem = 0;
  list.InsertColumn(0, column);
  LoadList();
  FitColumn();
}

void CTrundleSettingsView::FitColumn() { GetListCtrl().SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER); }

LRESULT CTrundleSettingsView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_WINDOWPOSCHANGED) {
    LRESULT result = CListView::WindowProc(msg, wParam, lParam);
    FitColumn();
    return result;
  }
  return CListView::WindowProc(msg, wParam, lParam);
}

bool CTrundleSettingsView::OnCmdMsg(UINT id, bool probeOnly) {
  switch (id) {
    case ID_FILE_SAVE:
      if (!probeOnly) SaveList();
      return true;
    case ID_FILE_IMPORT:
      if (!probeOnly) ImportItems();
      return true;
    case ID_ITEM_NEW:
      if (!probeOnly) OnItemNew();
      return true;
    case ID_ITEM_EDIT:
      if (!probeOnly) OnItemEdit();
      return true;
    case ID_ITEM_MOVE_UP:
      if (!probeOnly) m_items.MoveUp();
      return true;
    case ID_ITEM_MOVE_DOWN:
      if (!probeOnly) m_items.MoveDown();
      return true;
    case ID_ITEM_DELETE:
      if (!probeOnly) m_items.DeleteSelected();
      return true;
    default:
      break;
  }
  return false;
}

void CTrundleSettingsView::OnItemNew() {
  CAddItemDlg dialog(nullptr);
  if (dialog.DoModal() == IDOK) StoreItem(BeforeLastPosition, dialog.m_item);
}

void CTrundleSettingsView::OnItemEdit() {
  int row = FirstSelectedRow();
  if (row == -1) return;
  const ItemRecord* record = m_items.ValidRecord(row);
  if (!record) return;
  CAddItemDlg dialog(nullptr);
  dialog.m_item = *record;
  dialog.m_catchAll = IsCatchAll(*record) ? 1 : 0;
  if (dialog.DoModal() == IDOK) StoreItem(row, dialog.m_item);
}

void CTrundleSettingsView::LoadList() {
  // A redrawing list view takes milliseconds per inserted row.
  CListCtrl& list = GetListCtrl();
  list.SetRedraw(false);
  m_items.Load(ReadItemFile(PlatformFiles(), kSettingsPath));
  list.SetRedraw(true);
}

void CTrundleSettingsView::SaveList() {
  switch (SaveItemFile(PlatformFiles(), kSettingsPath, m_items.RecordsToSave())) {
    case SaveResult::CreateFailed:
      MessageBox(L"Error creating save file!", kMessageCaption, kSaveMessageStyle);
      return;
    case SaveResult::WriteFailed:
      MessageBox(L"Error writing file!", kMessageCaption, kSaveMessageStyle);
      return;
    case SaveResult::Saved:
      break;
  }
  settingsModified = false;
  ::SetEvent(settingsEvent);
}

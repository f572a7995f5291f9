// The dialog's folder tree, grown one level at a time as items expand.
#include "FileOpenDlg_win.h"
#include "FolderTree.h"
#include "Owners_win.h"
#include "Trace_win.h"

namespace {
std::u16string U16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }
}  // namespace

std::wstring CFileOpenDlg::ItemPath(HTREEITEM item) const {
  // The global template climbs from the item to the root. For b inside a it gives "\a\b\", and for
  // the root just "\".
  std::u16string path = ::ItemPath(
      item, [this](HTREEITEM i) { return U16(folderTree.GetItemText(i)); },
      [this](HTREEITEM i) { return folderTree.GetParentItem(i); });
  return std::wstring(path.begin(), path.end());
}

int CFileOpenDlg::AddSubfolders(const std::wstring& folderPath, const std::wstring& searchPattern,
                                HTREEITEM parent) {
  WIN32_FIND_DATAW record;
  win32::UniqueFind search(FindFirstFileW((folderPath + searchPattern).c_str(), &record));
  if (!search) {
    // A folder without entries (a drive's empty root) is no failure.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) {
      TRUNDLE_TRACE_FAILURE("FindFirstFileW", GetLastError());
    }
    // OnTreeExpanding turns this 0 into kNoChildren, so the expand button goes and the folder is
    // not searched again.
    return 0;
  }
  int count = 0;
  do {
    if (!IsListedFolder(record.dwFileAttributes,
                        reinterpret_cast<const char16_t*>(record.cFileName)))
      continue;
    // folderPath already ends with a backslash, as ItemPath builds it, so the name is simply
    // appended.
    int icon = IconIndex(folderPath + record.cFileName);
    folderTree.InsertItem(record.cFileName, icon, icon, I_CHILDRENCALLBACK, kChildrenUnknown,
                          parent, TVI_LAST);
    ++count;
  } while (FindNextFileW(search.Get(), &record));
  return count;
}

void CFileOpenDlg::OnTreeExpanding(NMTREEVIEWW* tree) {
  HTREEITEM item = tree->itemNew.hItem;
  if (!NeedsSearch(tree->action, folderTree.GetItemData(item))) return;
  int inserted = AddSubfolders(ItemPath(item), L"*", item);
  // Recording the outcome keeps a later expansion from inserting the same folders twice.
  folderTree.SetItemData(item, ChildStateAfterSearch(inserted));
  RECT row;
  // Redrawing the row makes the tree ask for the child count again, so an item found empty loses
  // its button.
  if (folderTree.GetItemRect(item, &row, false)) {
    ::InvalidateRect(folderTree.m_hWnd, &row, TRUE);
    folderTree.UpdateWindow();
  }
}

void CFileOpenDlg::OnTreeGetDispInfo(NMTVDISPINFOW* info) {
  if (info->item.mask & TVIF_CHILDREN) info->item.cChildren = ChildCountShown(info->item.lParam);
}

void CFileOpenDlg::OnTreeSelChanged(NMTREEVIEWW* tree) {
  HTREEITEM item = tree->itemNew.hItem;
  if (!item) return;
  folder = ItemPath(item);
  // In TreeOnly mode the list is hidden, and SetViewMode fills it on leaving that mode.
  if (panes.viewMode != ViewMode::TreeOnly) FillList(folder, pattern);
  // The old name belonged to the previous folder and must not be paired with the new one.
  fileName.clear();
}

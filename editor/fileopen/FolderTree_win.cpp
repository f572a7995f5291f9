#include "FolderTree_win.h"

#include "FolderTree.h"
#include "Owners_win.h"
#include "ShellIcons_win.h"
#include "Trace_win.h"
#include "WideText_win.h"

namespace {
std::u16string U16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }
}  // namespace

void CFolderTree::Setup(HIMAGELIST icons) {
  SetImageList(icons, TVSIL_NORMAL);
  int rootIcon = ShellIconIndex(L"\\");
  InsertItem(L"\\", rootIcon, rootIcon, I_CHILDRENCALLBACK, kChildrenUnknown, TVI_ROOT, TVI_LAST);
}

std::wstring CFolderTree::ItemPath(HTREEITEM item) const {
  std::u16string path = ::ItemPath(
      item, [this](HTREEITEM i) { return U16(GetItemText(i)); },
      [this](HTREEITEM i) { return GetParentItem(i); });
  return std::wstring(path.begin(), path.end());
}

int CFolderTree::AddSubfolders(const std::wstring& folder, const std::wstring& pattern,
                               HTREEITEM parent) {
  WIN32_FIND_DATAW record;
  win32::UniqueFind search(FindFirstFileW((folder + pattern).c_str(), &record));
  if (!search) {
    // A folder without entries (a drive's empty root) is no failure.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) {
      TRUNDLE_TRACE_FAILURE("FindFirstFileW", GetLastError());
    }
    return 0;
  }
  int count = 0;
  do {
    if (!IsListedFolder(record.dwFileAttributes, win32::Units(record.cFileName))) continue;
    int icon = ShellIconIndex(folder + record.cFileName);
    InsertItem(record.cFileName, icon, icon, I_CHILDRENCALLBACK, kChildrenUnknown, parent,
               TVI_LAST);
    ++count;
  } while (FindNextFileW(search.Get(), &record));
  return count;
}

bool CFolderTree::OnChildNotify(UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
  if (msg != WM_NOTIFY) return false;
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  *result = 0;
  switch (header->code) {
    case TVN_ITEMEXPANDINGW:
      OnExpanding(*reinterpret_cast<NMTREEVIEWW*>(lParam));
      return true;
    case TVN_GETDISPINFOW:
      OnGetDispInfo(*reinterpret_cast<NMTVDISPINFOW*>(lParam));
      return true;
    case TVN_SELCHANGEDW:
      OnSelChanged(*reinterpret_cast<NMTREEVIEWW*>(lParam));
      return true;
    default:
      break;
  }
  return false;
}

void CFolderTree::OnExpanding(const NMTREEVIEWW& tree) {
  HTREEITEM item = tree.itemNew.hItem;
  if (!NeedsSearch(tree.action, GetItemData(item))) return;
  int inserted = AddSubfolders(ItemPath(item), L"*", item);
  SetItemData(item, ChildStateAfterSearch(inserted));
  RECT row;
  if (GetItemRect(item, &row, false)) {
    ::InvalidateRect(m_hWnd, &row, TRUE);
    UpdateWindow();
  }
}

void CFolderTree::OnGetDispInfo(NMTVDISPINFOW& info) const {
  if (info.item.mask & TVIF_CHILDREN) info.item.cChildren = ChildCountShown(info.item.lParam);
}

void CFolderTree::OnSelChanged(const NMTREEVIEWW& tree) {
  if (tree.itemNew.hItem) m_owner.OnFolderSelected(ItemPath(tree.itemNew.hItem));
}

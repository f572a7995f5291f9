#include "FileList_win.h"

#include "DatePictureFormatter.h"
#include "Dpi_win.h"
#include "FileOpenResources.h"
#include "FileSize.h"
#include "FolderTree.h"
#include "MaskedImages_win.h"
#include "Owners_win.h"
#include "ShellIcons_win.h"
#include "SystemDates.h"
#include "Trace_win.h"
#include "WaitCursor_win.h"
#include "WideText_win.h"

namespace {

// Last-write time, in local time, as a DateValue; invalid when a conversion fails.
DateValue LastWriteDate(const FILETIME& written) {
  DateValue value;
  value.status = DateValue::kInvalid;
  FILETIME local;
  SYSTEMTIME st;
  if (!FileTimeToLocalFileTime(&written, &local) || !FileTimeToSystemTime(&local, &st)) {
    TRUNDLE_TRACE_FAILURE("FileTimeToLocalFileTime/FileTimeToSystemTime", GetLastError());
    return value;
  }
  // Milliseconds take no part: the date is made from whole seconds.
  CalendarTime t;
  t.year = st.wYear;
  t.month = st.wMonth;
  t.day = st.wDay;
  t.hour = st.wHour;
  t.minute = st.wMinute;
  t.second = st.wSecond;
  t.dayOfWeek = st.wDayOfWeek;
  return MakeDateValue(SystemDateConversions(), t);
}

uint64_t FileTimeValue(const FILETIME& t) {
  return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

}  // namespace

CFileList::CFileList(FileListOwner& owner) : m_owner(owner) {
  wchar_t picture[64] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, picture, 64) > 0) {
    m_dateFormat = picture;
  } else {
    TRUNDLE_TRACE_FAILURE("GetLocaleInfoW", GetLastError());
  }
}

void CFileList::Setup(HIMAGELIST icons) {
  SetImageList(icons, LVSIL_SMALL);
  InsertColumns();
  CreateArrowImages();
  UpdateSortArrows();
  FollowSystemColours();
}

void CFileList::FollowSystemColours() {
  m_colours.window = ::GetSysColor(COLOR_WINDOW);
  m_colours.text = ::GetSysColor(COLOR_WINDOWTEXT);
  m_colours.highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  SendMessage(LVM_SETBKCOLOR, 0, m_colours.window);
  SendMessage(LVM_SETTEXTBKCOLOR, 0, m_colours.window);
  SendMessage(LVM_SETTEXTCOLOR, 0, m_colours.text);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CFileList::InsertColumns() {
  struct Column {
    const wchar_t* heading;
    int format;
    int width;
  };
  static const Column kColumns[kFileListColumns] = {
      {L"Name", LVCFMT_LEFT, 260}, {L"Size", LVCFMT_RIGHT, 90}, {L"Date", LVCFMT_LEFT, 100}};
  for (int i = 0; i < kFileListColumns; ++i) {
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    column.fmt = kColumns[i].format;
    column.cx = ScaleForWindow(m_hWnd, kColumns[i].width);
    column.pszText = const_cast<wchar_t*>(kColumns[i].heading);
    if (i > 0) {
      column.mask |= LVCF_SUBITEM;
      column.iSubItem = i;
    }
    InsertColumn(i, column);
  }
}

void CFileList::CreateArrowImages() {
  int percent = ArtPercent(WindowDpi(m_hWnd));
  HIMAGELIST arrows = LoadMaskedImages(ArtBitmapId(IDB_SORT_ARROWS, percent), 16 * percent / 100, 8,
                                       RGB(255, 0, 255));
  if (!arrows) return;
  m_arrowImages.Attach(arrows);
  HWND heading = GetHeaderCtrl();
  if (heading) ::SendMessageW(heading, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(arrows));
}

void CFileList::UpdateSortArrows() {
  HWND heading = GetHeaderCtrl();
  if (!heading) return;
  int count = static_cast<int>(::SendMessageW(heading, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    HDITEMW item = {};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    ::SendMessageW(heading, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    item.iImage = m_model.Key().ArrowImage(i);
    if (item.iImage != 0) {
      item.fmt |= HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
    } else {
      item.fmt &= ~(HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
    }
    ::SendMessageW(heading, HDM_SETITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
}

void CFileList::Fill(const std::wstring& folder, const std::wstring& pattern) {
  CWaitCursor wait;
  DeleteAllItems();
  m_model.Clear();
  m_folder = folder;

  WIN32_FIND_DATAW record;
  win32::UniqueFind search(FindFirstFileW((folder + pattern).c_str(), &record));
  // A folder where nothing fits the pattern is no failure.
  if (!search && GetLastError() != ERROR_FILE_NOT_FOUND) {
    TRUNDLE_TRACE_FAILURE("FindFirstFileW", GetLastError());
  }
  if (search) {
    DatePictureFormatter formatter(SystemDateNames(), SystemDateConversions());
    do {
      if (!IsListedFile(record.dwFileAttributes)) continue;
      FileEntry entry;
      entry.name = win32::Units(record.cFileName);
      entry.size = record.nFileSizeLow;
      entry.lastWrite = FileTimeValue(record.ftLastWriteTime);
      entry.sizeText = FormatSize(record.nFileSizeLow);
      formatter.SetDate(LastWriteDate(record.ftLastWriteTime));
      formatter.FormatPicture(win32::Units(m_dateFormat.c_str()));
      entry.dateText = formatter.ResultText();
      m_model.Add(std::move(entry));
    } while (FindNextFileW(search.Get(), &record));
  }
  m_model.Sort();
  ShowRows();
}

void CFileList::ShowRows() {
  SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(m_model.Count()), 0);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CFileList::SetKey(SortKey key) {
  int selected = SelectedRow();
  int focused = GetNextItem(-1, LVNI_FOCUSED);
  size_t selectedEntry = m_model.Valid(selected) ? m_model.EntryOfRow(selected) : SIZE_MAX;
  size_t focusedEntry = m_model.Valid(focused) ? m_model.EntryOfRow(focused) : SIZE_MAX;
  m_model.SetKey(key);
  UpdateSortArrows();
  // The states stay with the files, as they would in a list holding its rows.
  if (selected != -1) {
    int now = m_model.RowOfEntry(selectedEntry);
    if (now != selected) {
      SetItemState(selected, 0, LVIS_SELECTED);
      SetItemState(now, LVIS_SELECTED, LVIS_SELECTED);
    }
  }
  if (focused != -1) {
    int now = m_model.RowOfEntry(focusedEntry);
    if (now != focused) SetItemState(now, LVIS_FOCUSED, LVIS_FOCUSED);
  }
  ShowRows();
}

std::wstring CFileList::NameOf(int row) const {
  if (!m_model.Valid(row)) return std::wstring();
  const std::u16string& name = m_model.Row(row).name;
  return std::wstring(name.begin(), name.end());
}

bool CFileList::OnChildNotify(UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
  if (msg != WM_NOTIFY) return false;
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  *result = 0;
  switch (header->code) {
    case NM_CUSTOMDRAW:
      *result = OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
      return true;
    case LVN_GETDISPINFOW:
      OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
      return true;
    case LVN_ODFINDITEMW:
      *result = OnFindItem(*reinterpret_cast<NMLVFINDITEMW*>(lParam));
      return true;
    case LVN_COLUMNCLICK:
      SetKey(m_model.Key().AfterHeadingTap(reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem));
      return true;
    case LVN_ITEMCHANGED: {
      const auto& change = *reinterpret_cast<NMLISTVIEW*>(lParam);
      if ((change.uChanged & LVIF_STATE) && ((change.uOldState ^ change.uNewState) & LVIS_SELECTED))
        m_owner.OnSelectionChanged(SelectedRow());
      return true;
    }
    case NM_DBLCLK: {
      int row = reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem;
      if (row != -1 && row == SelectedRow()) m_owner.OnRowOpened(row);
      return true;
    }
    default:
      break;
  }
  return false;
}

LRESULT CFileList::OnCustomDraw(NMLVCUSTOMDRAW& draw) const {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
    case CDDS_ITEMPREPAINT:
      return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
      draw.clrText = m_colours.text;
      draw.clrTextBk = CellBackground(m_model.Key(), draw.iSubItem, m_colours);
      return CDRF_DODEFAULT;
    default:
      break;
  }
  return CDRF_DODEFAULT;
}

void CFileList::OnGetDispInfo(NMLVDISPINFOW& info) {
  LVITEMW& item = info.item;
  if (!m_model.Valid(item.iItem)) return;
  FileEntry& entry = m_model.Row(item.iItem);
  if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
    std::u16string_view text = m_model.Text(item.iItem, item.iSubItem);
    size_t n = text.size() < static_cast<size_t>(item.cchTextMax - 1)
                   ? text.size()
                   : static_cast<size_t>(item.cchTextMax - 1);
    text.copy(win32::Units(item.pszText), n);
    item.pszText[n] = L'\0';
  }
  if (item.mask & LVIF_IMAGE) {
    // Looked up when the row is first drawn: the shell's lookup of a path
    // takes milliseconds under Wine.
    if (entry.icon < 0) {
      entry.icon = ShellIconIndex(m_folder + std::wstring(entry.name.begin(), entry.name.end()));
    }
    item.iImage = entry.icon;
  }
}

int CFileList::OnFindItem(const NMLVFINDITEMW& find) const {
  if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
  return m_model.FindPrefix(win32::Units(find.lvfi.psz), find.iStart,
                            (find.lvfi.flags & LVFI_WRAP) != 0);
}

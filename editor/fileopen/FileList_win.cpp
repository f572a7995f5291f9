// The dialog's file list: columns, filling, sorting, arrows, shading and the
// choice of a file.
#include "DatePictureFormatter.h"
#include "Dpi_win.h"
#include "FileOpenDlg_win.h"
#include "FileOrder.h"
#include "FileSize.h"
#include "FolderTree.h"
#include "MaskedImages_win.h"
#include "Owners_win.h"
#include "SystemDates.h"
#include "Trace_win.h"
#include "WaitCursor_win.h"

namespace {

using Entries = std::deque<WIN32_FIND_DATAW>;

// The list view hands over the item data of two rows, which are indexes into entries, and the
// pointer given to SortItems. Each comparator gets its own plain function this way, as the
// control's callback needs.
template <int (*Compare)(intptr_t, intptr_t, const Entries&)>
int CALLBACK ListCompare(LPARAM a, LPARAM b, LPARAM entries) {
  return Compare(a, b, *reinterpret_cast<const Entries*>(entries));
}

// The number picks the column, counted from 1, and the sign the direction: -2 is size, descending.
// Any other key gives null, and SortList then leaves the order alone.
PFNLVCOMPARE ComparatorFor(int sortKey) {
  switch (sortKey) {
    case 1:
      return ListCompare<CompareNameAsc<Entries>>;
    case -1:
      return ListCompare<CompareNameDesc<Entries>>;
    case 2:
      return ListCompare<CompareSizeAsc<Entries>>;
    case -2:
      return ListCompare<CompareSizeDesc<Entries>>;
    case 3:
      return ListCompare<CompareDateAsc<Entries>>;
    case -3:
      return ListCompare<CompareDateDesc<Entries>>;
    default:
      break;
  }
  return nullptr;
}

// Last-write time, in local time, as a DateValue; invalid when a conversion fails.
DateValue LastWriteDate(const WIN32_FIND_DATAW& record) {
  DateValue value;
  // Invalid from the start, so that the early return below hands back no usable date.
  value.status = DateValue::kInvalid;
  FILETIME local;
  SYSTEMTIME st;
  if (!FileTimeToLocalFileTime(&record.ftLastWriteTime, &local) ||
      !FileTimeToSystemTime(&local, &st)) {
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

// Both types are 16-bit units on Windows, so only the pointer type changes.
const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

}  // namespace

void CFileOpenDlg::InsertColumns() {
  struct Column {
    const wchar_t* heading;
    int format;
    int width;
  };
  static const Column kColumns[] = {
      {L"Name", LVCFMT_LEFT, 260}, {L"Size", LVCFMT_RIGHT, 90}, {L"Date", LVCFMT_LEFT, 100}};
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    column.fmt = kColumns[i].format;
    column.cx = ScaleForWindow(m_hWnd, kColumns[i].width);
    column.pszText = const_cast<wchar_t*>(kColumns[i].heading);
    // Column 0 is the item's own text; the later ones show subitems of the same number.
    if (i > 0) {
      column.mask |= LVCF_SUBITEM;
      column.iSubItem = i;
    }
    fileList.InsertColumn(i, column);
  }
}

void CFileOpenDlg::CreateArrowImages() {
  int percent = ArtPercent(WindowDpi(m_hWnd));
  // At 150 percent each arrow is 16 * 150 / 100 = 24 pixels wide.
  HIMAGELIST arrows = LoadMaskedImages(ArtBitmapId(IDB_SORT_ARROWS, percent), 16 * percent / 100, 8,
                                       RGB(255, 0, 255));
  if (!arrows) return;
  arrowImages.Attach(arrows);
  HWND heading = fileList.GetHeaderCtrl();
  if (heading) ::SendMessageW(heading, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(arrows));
}

// The folder path must end with its separator, since the pattern here and the file names later are
// joined to it as they are.
void CFileOpenDlg::FillList(const std::wstring& folderPath, const std::wstring& filePattern) {
  CWaitCursor wait;
  // Rows hold indexes into entries, so both are emptied together, rows first.
  fileList.DeleteAllItems();
  entries.clear();
  listedFolder = folderPath;

  WIN32_FIND_DATAW record;
  win32::UniqueFind search(FindFirstFileW((folderPath + filePattern).c_str(), &record));
  // A folder where nothing fits the pattern is no failure.
  if (!search && GetLastError() != ERROR_FILE_NOT_FOUND) {
    TRUNDLE_TRACE_FAILURE("FindFirstFileW", GetLastError());
  }
  fileList.SetRedraw(false);
  if (search) {
    DatePictureFormatter formatter(SystemDateNames(), SystemDateConversions());
    const char16_t* picture = reinterpret_cast<const char16_t*>(dateFormat.c_str());
    do {
      if (!IsListedFile(record.dwFileAttributes)) continue;
      // The icon is looked up when the row is first drawn (OnListGetDispInfo):
      // the shell's lookup of a path takes milliseconds under Wine.
      LPARAM index = static_cast<LPARAM>(entries.size());
      int row =
          fileList.InsertItem(fileList.GetItemCount(), record.cFileName, index, I_IMAGECALLBACK);
      // The record is stored only after its row exists. A failed insertion thus uses up no index,
      // and the next file gets the same one.
      if (row == -1) continue;
      fileList.SetItemText(row, 1, Wide(FormatSize(record.nFileSizeLow).c_str()));
      // One formatter serves all rows. A file whose time cannot be converted gets an empty date
      // cell, not the date of the row before.
      formatter.SetDate(LastWriteDate(record));
      formatter.FormatPicture(picture);
      fileList.SetItemText(row, 2, Wide(formatter.ResultText()));
      entries.push_back(record);
    } while (FindNextFileW(search.Get(), &record));
    search.Reset();
  }
  // Rows were added in the order of the search; sorting while redraw is off avoids showing that
  // order first.
  SortList();
  fileList.SetRedraw(true);
}

void CFileOpenDlg::SortList() {
  PFNLVCOMPARE compare = ComparatorFor(sortKey);
  // Only the rows move. The records stay in place, so the index kept in each row remains right
  // after any number of sorts.
  if (compare) fileList.SortItems(compare, reinterpret_cast<LPARAM>(&entries));
}

void CFileOpenDlg::UpdateSortArrows() {
  HWND heading = fileList.GetHeaderCtrl();
  if (!heading) return;
  int count = static_cast<int>(::SendMessageW(heading, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    HDITEMW item = {};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    ::SendMessageW(heading, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    // The format was read first so that its other bits, such as the alignment, survive the write
    // below. Image 0 means a heading without an arrow.
    item.iImage = HeadingArrowImage(sortKey, i);
    if (item.iImage != 0) {
      item.fmt |= HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
    } else {
      item.fmt &= ~(HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
    }
    ::SendMessageW(heading, HDM_SETITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
}

LRESULT CFileOpenDlg::OnListCustomDraw(NMLVCUSTOMDRAW* draw) {
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
    case CDDS_ITEMPREPAINT:
      // This value equals CDRF_NOTIFYITEMDRAW, so the same answer asks for item notices at the
      // first stage and for subitem notices at the second.
      return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
      // Set for each cell, because the shading depends on the column; the control then draws the
      // cell itself with this colour.
      draw->clrTextBk = CellBackground(sortKey, draw->iSubItem);
      return CDRF_DODEFAULT;
    default:
      break;
  }
  return CDRF_DODEFAULT;
}

void CFileOpenDlg::OnListGetDispInfo(NMLVDISPINFOW* info) {
  if (!(info->item.mask & LVIF_IMAGE)) return;
  // The row number would be wrong here after a sort; the item data still leads to the file's
  // record.
  LPARAM index = fileList.GetItemData(info->item.iItem);
  // While a row is being inserted its record is not stored yet, so its index equals the size. Such
  // a request goes unanswered.
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return;
  info->item.iImage = IconIndex(listedFolder + entries[static_cast<size_t>(index)].cFileName);
  info->item.mask |= LVIF_DI_SETITEM;  // kept by the list: asked once per row
}

void CFileOpenDlg::OnListClick() {
  // Without a selection fileName keeps its earlier text, so fileChosen is what tells whether a
  // file is chosen. It is set before UpdateToolBar runs.
  int row = fileList.GetNextItem(-1, LVNI_SELECTED);
  if (row != -1) {
    fileName = fileList.GetItemText(row, 0);
    fileChosen = TRUE;
  } else {
    fileChosen = FALSE;
  }
  UpdateToolBar();
}

void CFileOpenDlg::OnHeadingTap(int column) {
  // The new key comes first, as the arrows and the sort both read it. The rows are reordered in
  // place without reading the folder again.
  sortKey = SortKeyAfterHeadingTap(sortKey, column);
  UpdateSortArrows();
  SortList();
}

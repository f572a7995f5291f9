#include "FileOpenDriver_win.h"

#include <cstring>

#include "EditorDriver_win.h"
#include "FileOpenResources.h"

// A null address with MEM_COMMIT reserves and commits at once, and the pages start zeroed. The
// resulting pointer is meaningful only in the other process and is null if the allocation fails.
RemoteBuffer::RemoteBuffer(HANDLE process, size_t size)
    : m_process(process),
      m_address(static_cast<char*>(
          ::VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE))) {}

RemoteBuffer::~RemoteBuffer() {
  if (m_address) ::VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
}

void RemoteBuffer::Write(const void* data, size_t size, size_t offset) const {
  ::WriteProcessMemory(m_process, m_address + offset, data, size, nullptr);
}

void RemoteBuffer::Read(void* data, size_t size, size_t offset) const {
  ::ReadProcessMemory(m_process, m_address + offset, data, size, nullptr);
}

// Posting queues both messages and returns. A control that tracks the mouse inside its button-down
// handler finds the up message coming, where a sent down could block before the up was posted.
void Tap(HWND window, int x, int y) {
  ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

bool MakeFile(const std::wstring& path, DWORD size, const SYSTEMTIME* written, DWORD attributes) {
  ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER end;
  end.QuadPart = size;
  ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
  ::SetEndOfFile(file);
  if (written) {
    FILETIME ft;
    ::SystemTimeToFileTime(written, &ft);
    ::SetFileTime(file, nullptr, nullptr, &ft);
  }
  ::CloseHandle(file);
  if (attributes) ::SetFileAttributesW(path.c_str(), attributes);
  return true;
}

void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  HANDLE find = ::FindFirstFileW((folder + L"*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring path = folder + name;
      ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path + L"\\");
      } else {
        ::DeleteFileW(path.c_str());
      }
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
  }
  ::RemoveDirectoryW(folder.c_str());
}

namespace {

struct DialogSearch {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK MatchDialog(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<DialogSearch*>(lParam);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hwnd, &pid);
  wchar_t name[16] = {};
  ::GetClassNameW(hwnd, name, 16);
  if (pid == search->pid && lstrcmpW(name, L"#32770") == 0 && ::IsWindowVisible(hwnd) &&
      WindowText(hwnd) == L"File Open") {
    search->found = hwnd;
    // FALSE ends the enumeration at the first match and makes EnumWindows itself return FALSE, so
    // Attach looks at found instead.
    return FALSE;
  }
  return TRUE;
}

// TVM_GETITEMRECT takes the item in the rectangle it fills.
RECT ItemRectRequest(HTREEITEM item) {
  RECT in = {};
  // The handle fills left alone in a 32-bit build, left and top in a 64-bit one.
  std::memcpy(&in, &item, sizeof item);
  return in;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace

// May be called again for a later dialog, as success replaces the stored handles. The process
// handle is borrowed and must stay open while the driver is used.
bool FileOpenDriver::Attach(HANDLE process, DWORD pid, DWORD timeoutMs) {
  m_process = process;
  m_pid = pid;
  DialogSearch search = {pid, nullptr};
  WaitUntil(
      [&] {
        ::EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      timeoutMs);
  m_dialog = search.found;
  if (!m_dialog) return false;
  m_list = ::GetDlgItem(m_dialog, IDC_FILE_LIST);
  m_tree = ::GetDlgItem(m_dialog, IDC_FOLDER_TREE);
  m_toolBar = ::FindWindowExW(m_dialog, nullptr, TOOLBARCLASSNAMEW, nullptr);
  return m_list && m_tree && m_toolBar;
}

RECT FileOpenDriver::RemoteRect(HWND window, UINT msg, WPARAM wParam, const RECT& in) const {
  RemoteBuffer buffer(m_process, sizeof(RECT));
  buffer.Write(&in, sizeof in);
  RECT out = {};
  // SendMessageW returns after the control has filled the buffer. A zero reply leaves out empty,
  // and the centre of that is (0, 0).
  if (::SendMessageW(window, msg, wParam, buffer.Param())) buffer.Read(&out, sizeof out);
  return out;
}

int FileOpenDriver::SelectedRow() const {
  return static_cast<int>(::SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                         MAKELPARAM(LVNI_SELECTED, 0)));
}

HWND FileOpenDriver::Focus() const {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(m_dialog, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

bool FileOpenDriver::FocusOn(HWND window) const {
  RECT r;
  ::GetWindowRect(m_dialog, &r);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dx = (r.left + 120) * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = (r.top + 40) * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  ::SendInput(1, &input, sizeof input);
  return WaitUntil([&] {
    if (::GetForegroundWindow() != m_dialog) ::SetForegroundWindow(m_dialog);
    if (::GetForegroundWindow() != m_dialog) return false;
    if (Focus() == window) return true;
    // Tab moves on through the dialog's controls, as a user's would.
    PressKeys({VK_TAB});
    return WaitUntil([&] { return Focus() == window; }, 300);
  });
}

std::wstring FileOpenDriver::ButtonTip(UINT command) const {
  HWND tips = reinterpret_cast<HWND>(::SendMessageW(m_toolBar, TB_GETTOOLTIPS, 0, 0));
  if (!tips) return L"(no tooltip control)";
  constexpr size_t kUnits = 200;
  RemoteBuffer buffer(m_process, sizeof(TTTOOLINFOW) + kUnits * sizeof(wchar_t));
  TTTOOLINFOW tool = {};
  tool.cbSize = sizeof tool;
  tool.hwnd = m_toolBar;
  tool.uId = command;
  tool.lpszText = reinterpret_cast<wchar_t*>(buffer.Address() + sizeof tool);
  buffer.Write(&tool, sizeof tool);
  wchar_t empty = 0;
  buffer.Write(&empty, sizeof empty, sizeof tool);
  ::SendMessageW(tips, TTM_GETTEXTW, kUnits, buffer.Param());
  wchar_t text[kUnits] = {};
  buffer.Read(text, sizeof text - sizeof(wchar_t), sizeof tool);
  return text;
}

HWND FileOpenDriver::Band() const { return ::GetDlgItem(m_dialog, IDC_TITLE_BAND); }

// One remote block serves all cells, with the LVITEMW first and the text behind it. Its layout is
// that of this process, so both processes need the same bitness.
std::vector<std::vector<std::wstring>> FileOpenDriver::Rows() const {
  std::vector<std::vector<std::wstring>> rows;
  int count = static_cast<int>(::SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0));
  constexpr int kUnits = 300;
  RemoteBuffer buffer(m_process, sizeof(LVITEMW) + kUnits * sizeof(wchar_t));
  for (int i = 0; i < count; ++i) {
    std::vector<std::wstring> row;
    for (int column = 0; column < 3; ++column) {
      LVITEMW item = {};
      item.iSubItem = column;
      item.pszText = reinterpret_cast<wchar_t*>(buffer.Address() + sizeof(LVITEMW));
      item.cchTextMax = kUnits;
      buffer.Write(&item, sizeof item);
      // The reply counts the characters copied without the terminator, at most 299 here, so
      // exactly that many are read and 0 gives an empty string.
      int length = static_cast<int>(::SendMessageW(m_list, LVM_GETITEMTEXTW, i, buffer.Param()));
      std::wstring text(static_cast<size_t>(length), L'\0');
      buffer.Read(text.data(), text.size() * sizeof(wchar_t), sizeof(LVITEMW));
      row.push_back(text);
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::wstring> FileOpenDriver::Names() const {
  std::vector<std::wstring> names;
  for (const auto& row : Rows()) names.push_back(row[0]);
  return names;
}

HeadingState FileOpenDriver::Heading(int column) const {
  HWND header = reinterpret_cast<HWND>(::SendMessageW(m_list, LVM_GETHEADER, 0, 0));
  RemoteBuffer buffer(m_process, sizeof(HDITEMW));
  HDITEMW item = {};
  item.mask = HDI_FORMAT | HDI_IMAGE;
  buffer.Write(&item, sizeof item);
  HeadingState state;
  // The default image of -1 tells a failed query from a heading whose image is 0.
  if (!::SendMessageW(header, HDM_GETITEMW, column, buffer.Param())) return state;
  buffer.Read(&item, sizeof item);
  state.image = item.iImage;
  state.arrowShown =
      (item.fmt & (HDF_IMAGE | HDF_BITMAP_ON_RIGHT)) == (HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
  return state;
}

void FileOpenDriver::TapHeading(int column) const {
  HWND header = reinterpret_cast<HWND>(::SendMessageW(m_list, LVM_GETHEADER, 0, 0));
  // The rectangle is in the header's own client coordinates, so the tap goes to the header and not
  // to the list.
  POINT p = Centre(RemoteRect(header, HDM_GETITEMRECT, column, RECT{}));
  Tap(header, p.x, p.y);
}

void FileOpenDriver::TapRow(int row) const {
  POINT p = Centre(RemoteRect(m_list, LVM_GETITEMRECT, row, RECT{LVIR_LABEL, 0, 0, 0}));
  Tap(m_list, p.x, p.y);
}

void FileOpenDriver::DoubleClickRow(int row) const {
  POINT p = Centre(RemoteRect(m_list, LVM_GETITEMRECT, row, RECT{LVIR_LABEL, 0, 0, 0}));
  Tap(m_list, p.x, p.y);
  ::PostMessageW(m_list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  ::PostMessageW(m_list, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

void FileOpenDriver::TapBelowRows() const {
  RECT client;
  ::GetClientRect(m_list, &client);
  Tap(m_list, 40, client.bottom - 4);
}

// Samples the screen itself, so the cell must be visible and uncovered. A cell of {100, 20, 180,
// 36} is read at (176, 28) in column 2, but at (104, 28) in column 1.
COLORREF FileOpenDriver::CellColour(int row, int column) const {
  RECT cell = RemoteRect(m_list, LVM_GETSUBITEMRECT, row, RECT{LVIR_BOUNDS, column, 0, 0});
  if (column == 0) {
    // Sub-item 0's bounds are the whole row: take the label, right of its icon.
    cell = RemoteRect(m_list, LVM_GETITEMRECT, row, RECT{LVIR_LABEL, 0, 0, 0});
  }
  // Beyond the text: the right end of the cell, a few pixels in.
  POINT p = {cell.right - 4, (cell.top + cell.bottom) / 2};
  if (column == 1) p.x = cell.left + 4;  // right-aligned: its text sits at the right
  ::ClientToScreen(m_list, &p);
  HDC screen = ::GetDC(nullptr);
  COLORREF colour = ::GetPixel(screen, p.x, p.y);
  ::ReleaseDC(nullptr, screen);
  return colour;
}

void FileOpenDriver::TapButton(UINT command) const {
  // TB_GETITEMRECT wants a position, not a command id.
  int index = static_cast<int>(::SendMessageW(m_toolBar, TB_COMMANDTOINDEX, command, 0));
  POINT p = Centre(RemoteRect(m_toolBar, TB_GETITEMRECT, index, RECT{}));
  Tap(m_toolBar, p.x, p.y);
}

bool FileOpenDriver::ButtonEnabled(UINT command) const {
  return ::SendMessageW(m_toolBar, TB_ISBUTTONENABLED, command, 0) != 0;
}

bool FileOpenDriver::ButtonPressed(UINT command) const {
  return ::SendMessageW(m_toolBar, TB_ISBUTTONPRESSED, command, 0) != 0;
}

HTREEITEM FileOpenDriver::Root() const {
  return reinterpret_cast<HTREEITEM>(::SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
}

std::wstring FileOpenDriver::ItemText(HTREEITEM item) const {
  constexpr int kUnits = 260;
  RemoteBuffer buffer(m_process, sizeof(TVITEMW) + kUnits * sizeof(wchar_t));
  TVITEMW tv = {};
  tv.mask = TVIF_TEXT | TVIF_HANDLE;
  tv.hItem = item;
  tv.pszText = reinterpret_cast<wchar_t*>(buffer.Address() + sizeof(TVITEMW));
  tv.cchTextMax = kUnits;
  buffer.Write(&tv, sizeof tv);
  if (!::SendMessageW(m_tree, TVM_GETITEMW, 0, buffer.Param())) return std::wstring();
  wchar_t text[kUnits] = {};
  // The reply tells success but no length, so the whole text area is copied and the forced
  // terminator bounds it.
  buffer.Read(text, sizeof text, sizeof(TVITEMW));
  text[kUnits - 1] = 0;
  return text;
}

// Looks at direct children only and ignores case, so "sub" finds "Sub". Folders not yet put into
// the tree are not found, so expand the item first.
HTREEITEM FileOpenDriver::Child(HTREEITEM item, const std::wstring& name) const {
  auto child = reinterpret_cast<HTREEITEM>(
      ::SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
  for (; child; child = reinterpret_cast<HTREEITEM>(::SendMessageW(
                    m_tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child)))) {
    if (lstrcmpiW(ItemText(child).c_str(), name.c_str()) == 0) return child;
  }
  return nullptr;
}

std::vector<std::wstring> FileOpenDriver::ChildNames(HTREEITEM item) const {
  std::vector<std::wstring> names;
  auto child = reinterpret_cast<HTREEITEM>(
      ::SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
  for (; child; child = reinterpret_cast<HTREEITEM>(::SendMessageW(
                    m_tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child)))) {
    names.push_back(ItemText(child));
  }
  return names;
}

TVITEMW FileOpenDriver::TreeItem(HTREEITEM item, UINT mask) const {
  RemoteBuffer buffer(m_process, sizeof(TVITEMW));
  TVITEMW tv = {};
  tv.mask = mask | TVIF_HANDLE;
  tv.hItem = item;
  buffer.Write(&tv, sizeof tv);
  ::SendMessageW(m_tree, TVM_GETITEMW, 0, buffer.Param());
  // If the message fails, the buffer still holds the request and the other fields come back zero.
  buffer.Read(&tv, sizeof tv);
  return tv;
}

LPARAM FileOpenDriver::ChildState(HTREEITEM item) const {
  return TreeItem(item, TVIF_PARAM).lParam;
}

int FileOpenDriver::ChildCountShown(HTREEITEM item) const {
  return TreeItem(item, TVIF_CHILDREN).cChildren;
}

bool FileOpenDriver::Expanded(HTREEITEM item) const {
  return (::SendMessageW(m_tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) &
          TVIS_EXPANDED) != 0;
}

void FileOpenDriver::TapExpandButton(HTREEITEM item) const {
  ::SendMessageW(m_tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
  RECT in = ItemRectRequest(item);
  RECT label = RemoteRect(m_tree, TVM_GETITEMRECT, TRUE, in);
  int y = (label.top + label.bottom) / 2;
  // The button lies left of the icon: look for it by hit testing.
  RemoteBuffer buffer(m_process, sizeof(TVHITTESTINFO));
  // Goes left one pixel at a time, from 59 if the label starts at 60, and taps the first point the
  // tree reports as this item's button. An item without a button gets no tap.
  for (int x = label.left - 1; x >= 0; --x) {
    TVHITTESTINFO hit = {};
    hit.pt = POINT{x, y};
    buffer.Write(&hit, sizeof hit);
    ::SendMessageW(m_tree, TVM_HITTEST, 0, buffer.Param());
    buffer.Read(&hit, sizeof hit);
    if (hit.hItem == item && (hit.flags & TVHT_ONITEMBUTTON)) {
      Tap(m_tree, x, y);
      return;
    }
  }
}

void FileOpenDriver::TapItem(HTREEITEM item) const {
  // Scrolled into view first, as the user would.
  ::SendMessageW(m_tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
  RECT in = ItemRectRequest(item);
  POINT p = Centre(RemoteRect(m_tree, TVM_GETITEMRECT, TRUE, in));
  Tap(m_tree, p.x, p.y);
}

HTREEITEM FileOpenDriver::Selected() const {
  return reinterpret_cast<HTREEITEM>(::SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

// A single move goes straight to the end point. In the split view, Drag(100, 20, 30) moves the
// boundary by 30 - 20 = 10, taking the tree's bottom from 252 to 262.
void FileOpenDriver::Drag(int x, int fromY, int toY) const {
  ::PostMessageW(m_dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, fromY));
  ::PostMessageW(m_dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, toY));
  ::PostMessageW(m_dialog, WM_LBUTTONUP, 0, MAKELPARAM(x, toY));
}

RECT FileOpenDriver::ClientRectOf(HWND child) const {
  RECT r;
  ::GetWindowRect(child, &r);
  ::MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

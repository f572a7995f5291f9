#include "EditorDriver_win.h"

#include <commctrl.h>

#include <cstring>

#include "FileBytes_win.h"
#include "HostPath.h"
#include "TrundleNames.h"
#include "UserPaths_win.h"

// The condition is tested before the clock, so it runs at least once even with a timeout of 0. The
// unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 gives 32 ms.
bool WaitUntil(const std::function<bool()>& ready, DWORD timeoutMs) {
  DWORD start = ::GetTickCount();
  for (;;) {
    if (ready()) return true;
    if (::GetTickCount() - start > timeoutMs) return false;
    ::Sleep(5);
  }
}

std::wstring EditorFolder() { return std::wstring(kInstallFolderOnC) + L"\\"; }
std::wstring SettingsFile() { return UserSettingsFile(); }
std::wstring ExclusionFile() { return UserExclusionFile(); }

namespace {

// The folder must end in a backslash, as names are appended directly. Subfolders stay. The
// attributes are reset first because DeleteFileW refuses read-only files.
void RemoveFolderFiles(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  HANDLE find = ::FindFirstFileW((folder + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      std::wstring path = folder + data.cFileName;
      ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      ::DeleteFileW(path.c_str());
    }
  } while (::FindNextFileW(find, &data));
  ::FindClose(find);
}

struct WindowSearch {
  DWORD pid;
  const wchar_t* className;
  const wchar_t* caption;
  HWND found;
};

// Returning TRUE goes on to the next window, FALSE ends the enumeration at the first match. The
// process is compared first, so caption texts are requested only from the wanted process. A null
// caption matches any.
BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hwnd, &pid);
  if (pid != search->pid) return TRUE;
  wchar_t name[64] = {};
  ::GetClassNameW(hwnd, name, 64);
  if (lstrcmpW(name, search->className) != 0) return TRUE;
  if (search->caption && WindowText(hwnd) != search->caption) return TRUE;
  if (!::IsWindowVisible(hwnd)) return TRUE;
  search->found = hwnd;
  return FALSE;
}

}  // namespace

void ResetSettingsFolder(bool exists) {
  RemoveFolderFiles(EditorFolder());
  const std::wstring userFolder = WidePath(InstalledPaths().userFolder()) + L"\\";
  RemoveFolderFiles(userFolder);
  if (exists) {
    ::CreateDirectoryW(L"C:\\program files", nullptr);
    ::CreateDirectoryW(EditorFolder().c_str(), nullptr);
    MakeUserFolders();
  } else {
    ::RemoveDirectoryW(userFolder.c_str());
  }
}

// A file that can't be read gives the same empty string as an empty file.
std::string ReadBytes(const std::wstring& path) { return ReadFileBytes(path).value_or(""); }

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
  return WriteFileBytes(path, bytes);
}

std::string RecordBytes(const std::vector<ItemRecord>& records) {
  std::string out;
  for (const ItemRecord& r : records) out.append(reinterpret_cast<const char*>(&r), sizeof r);
  return out;
}

bool WaitSaved(const std::wstring& path, const std::string& bytes) {
  WIN32_FILE_ATTRIBUTE_DATA seen{};
  bool looked = false;
  return WaitUntil([&] {
    WIN32_FILE_ATTRIBUTE_DATA now{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &now)) return false;
    const bool changed = !looked || now.nFileSizeLow != seen.nFileSizeLow ||
                         now.nFileSizeHigh != seen.nFileSizeHigh ||
                         ::CompareFileTime(&now.ftLastWriteTime, &seen.ftLastWriteTime) != 0;
    if (!changed) return false;
    looked = true;
    seen = now;
    const uint64_t size = (static_cast<uint64_t>(now.nFileSizeHigh) << 32) | now.nFileSizeLow;
    return size == bytes.size() && ReadBytes(path) == bytes;
  });
}

std::vector<ItemRecord> ReadRecords(const std::wstring& path) {
  std::string bytes = ReadBytes(path);
  // The division drops an incomplete record at the end: two and a half records' worth of bytes
  // gives two.
  std::vector<ItemRecord> records(bytes.size() / sizeof(ItemRecord));
  if (!records.empty())
    std::memcpy(records.data(), bytes.data(), records.size() * sizeof(ItemRecord));
  return records;
}

std::wstring BuiltEditorPath() { return HostPath(TRUNDLE_EDITOR_EXE); }

EditorProcess::~EditorProcess() = default;

bool EditorProcess::Launch(const std::wstring& folder, const std::wstring& desktop, bool copy,
                           const wchar_t* currentFolder) {
  ::CreateDirectoryW(folder.c_str(), nullptr);
  std::wstring exe = folder + L"TrundleSettings.exe";
  // An editor that the previous test ended may still have its program
  // mapped for a moment.
  if (copy && !WaitUntil([&] {
        return ::CopyFileW(BuiltEditorPath().c_str(), exe.c_str(), FALSE) != FALSE;
      })) {
    return false;
  }
  std::wstring command = L"\"" + exe + L"\"";
  return m_process.Start(command, currentFolder ? currentFolder : folder.c_str(), false,
                         desktop.empty() ? nullptr : desktop.c_str());
}

bool EditorProcess::Start(const std::wstring& folder, const std::wstring& desktop, bool copy,
                          const wchar_t* currentFolder) {
  if (!Launch(folder, desktop, copy, currentFolder)) return false;
  m_frame = WaitForWindow(kEditorWindowClassW, L"TrundleSettings", kStartTimeoutMs);
  return m_frame != nullptr;
}

bool EditorProcess::StartOnSettings(const std::string& bytes, const std::wstring& desktop) {
  ResetSettingsFolder();
  return WriteBytes(SettingsFile(), bytes) && Start(EditorFolder(), desktop);
}

// Needs the frame from a successful Start; with a null parent the search would cover top-level
// windows instead.
HWND EditorProcess::List() const {
  return ::FindWindowExW(m_frame, nullptr, WC_LISTVIEWW, nullptr);
}

bool EditorProcess::WaitForExit(DWORD timeoutMs) {
  return ::WaitForSingleObject(m_process.handle(), timeoutMs) == WAIT_OBJECT_0;
}

void EditorProcess::Command(UINT id) const {
  ::PostMessageW(m_frame, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

HWND EditorProcess::FindWindowNow(const wchar_t* className, const wchar_t* caption) const {
  WindowSearch search = {m_process.id(), className, caption, nullptr};
  ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND EditorProcess::WaitForWindow(const wchar_t* className, const wchar_t* caption,
                                  DWORD timeoutMs) const {
  HWND found = nullptr;
  // Each poll overwrites found, so after a timeout it holds the null of the last attempt.
  WaitUntil([&] { return (found = FindWindowNow(className, caption)) != nullptr; }, timeoutMs);
  return found;
}

// The list view's text message carries a pointer that the system doesn't translate between
// processes. One block in the editor's memory therefore holds the LVITEMW followed by the text
// buffer, and is reused for each row.
std::vector<std::wstring> EditorProcess::RowTexts() const {
  std::vector<std::wstring> texts;
  HWND list = List();
  int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  constexpr size_t kUnits = 1200;
  size_t size = sizeof(LVITEMW) + kUnits * sizeof(wchar_t);
  auto* remote = static_cast<char*>(
      ::VirtualAllocEx(m_process.handle(), nullptr, size, MEM_COMMIT, PAGE_READWRITE));
  if (!remote) return texts;
  for (int i = 0; i < count; ++i) {
    LVITEMW item = {};
    item.iSubItem = 0;
    // This address is valid in the editor, not here.
    item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
    item.cchTextMax = kUnits;
    ::WriteProcessMemory(m_process.handle(), remote, &item, sizeof item, nullptr);
    int length = static_cast<int>(
        ::SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(remote)));
    // The returned length excludes the terminator, so exactly the text's characters are copied
    // back.
    std::wstring text(static_cast<size_t>(length), L'\0');
    ::ReadProcessMemory(m_process.handle(), remote + sizeof(LVITEMW), text.data(),
                        text.size() * sizeof(wchar_t), nullptr);
    texts.push_back(text);
  }
  ::VirtualFreeEx(m_process.handle(), remote, 0, MEM_RELEASE);
  return texts;
}

int EditorProcess::SelectedRow() const {
  return static_cast<int>(
      ::SendMessageW(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Rows count from 0: row 2 takes Home and two Downs. The keys are posted, so the wait lets the
// editor process them; a timeout isn't reported.
void EditorProcess::SelectRow(int row) const {
  HWND list = List();
  PressKey(list, VK_HOME, 0x01470001);
  for (int i = 0; i < row; ++i) PressKey(list, VK_DOWN, 0x01500001);
  WaitUntil([&] { return SelectedRow() == row; });
}

int EditorProcess::FocusedRow() const {
  return static_cast<int>(
      ::SendMessageW(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

RECT EditorProcess::ScreenRect(HWND control, UINT msg, WPARAM wParam, const RECT& in) const {
  RECT out = {};
  void* remote =
      ::VirtualAllocEx(m_process.handle(), nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  if (!remote) return out;
  ::WriteProcessMemory(m_process.handle(), remote, &in, sizeof in, nullptr);
  if (::SendMessageW(control, msg, wParam, reinterpret_cast<LPARAM>(remote)))
    ::ReadProcessMemory(m_process.handle(), remote, &out, sizeof out, nullptr);
  ::VirtualFreeEx(m_process.handle(), remote, 0, MEM_RELEASE);
  ::MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&out), 2);
  return out;
}

// GetWindowTextW can't fetch a control's text from another process, so WM_GETTEXT is sent. The
// result is cut at 1023 characters, and stays empty if the window doesn't answer.
std::wstring WindowText(HWND window) {
  wchar_t text[1024] = {};
  ::SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        5000, nullptr);
  return text;
}

std::wstring MessageBoxText(HWND box) {
  std::wstring all;
  for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[32] = {};
    ::GetClassNameW(child, name, 32);
    if (lstrcmpiW(name, L"Static") == 0) all += WindowText(child);
  }
  return all;
}

// Posted, because a click that opens a message box would hold a sending caller until the box
// closed.
void ClickButton(HWND dialog, int id) { ::PostMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

std::wstring ControlText(HWND dialog, int id) { return WindowText(::GetDlgItem(dialog, id)); }

void SetControlText(HWND dialog, int id, const std::wstring& text) {
  ::SendMessageW(::GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::vector<std::wstring> ComboEntries(HWND combo) {
  std::vector<std::wstring> entries;
  int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[1024] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

void ClickInto(HWND control) {
  ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  ::PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

void ClickWithMouse(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  // Absolute mouse input runs from 0 to 65535 across the screen. On a 640-pixel width, x 320
  // becomes 320 * 65535 / 639 = 32818.
  input.mi.dx = ((r.left + r.right) / 2) * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = ((r.top + r.bottom) / 2) * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
  for (DWORD flags : {MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
    // Position goes with the button events too, so press and release land on the centre even if
    // the pointer was moved in between.
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
    ::Sleep(20);  // one event at a time, as a hand gives them
  }
}

// The key-up repeats the key data with its top two bits set, marking a key that was down and is
// released: 0x01500001 becomes 0xC1500001.
void PressKey(HWND target, UINT virtualKey, UINT keyData) {
  ::PostMessageW(target, WM_KEYDOWN, virtualKey, keyData);
  ::PostMessageW(target, WM_KEYUP, virtualKey, keyData | 0xC0000000u);
}

namespace {

bool IsExtendedKey(WORD key) {
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
      return true;
    default:
      return false;
  }
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

}  // namespace

void PressKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD key : keys) inputs.push_back(KeyInput(key, false));
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
    inputs.push_back(KeyInput(*key, true));
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void TypeText(const std::wstring& text) {
  for (wchar_t c : text) {
    SHORT key = ::VkKeyScanW(c);
    if (key != -1) PressKeys({static_cast<WORD>(LOBYTE(key))});
  }
}

bool BringToFront(HWND window) {
  return WaitUntil([&] {
    if (::GetForegroundWindow() == window) return true;
    ::SetForegroundWindow(window);
    return false;
  });
}

HWND FocusedControl(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  HWND focus = info.hwndFocus;
  HWND parent = focus ? ::GetParent(focus) : nullptr;
  wchar_t name[32] = {};
  if (parent) ::GetClassNameW(parent, name, 32);
  return lstrcmpiW(name, L"ComboBox") == 0 ? parent : focus;
}

void MouseAt(POINT screen, int clicks) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dx = screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  ::SendInput(1, &input, sizeof input);
  std::vector<INPUT> presses;
  for (int i = 0; i < clicks; ++i) {
    for (DWORD flags : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
      input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
      presses.push_back(input);
    }
  }
  if (!presses.empty())
    ::SendInput(static_cast<UINT>(presses.size()), presses.data(), sizeof(INPUT));
}

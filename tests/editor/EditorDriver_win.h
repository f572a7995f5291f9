// Drives a running TrundleSettings.exe from a test process, with the
// messages a user's actions produce: menu commands, clicks, typed texts,
// key presses. Waits are bounded polls on conditions.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ItemRecord.h"
#include "OwnedProcess_win.h"

// How long a wait for an effect lasts, and for a started editor's window:
// long enough for a busy two-core machine, where starting a program under
// Wine can take many seconds.
constexpr DWORD kEffectTimeoutMs = 15000;
constexpr DWORD kStartTimeoutMs = 30000;

// Polls until ready() or timeoutMs; true when ready.
bool WaitUntil(const std::function<bool()>& ready, DWORD timeoutMs = kEffectTimeoutMs);
// Whether condition() holds throughout periodMs.
inline bool HoldsFor(const std::function<bool()>& condition, DWORD periodMs) {
  return !WaitUntil([&] { return !condition(); }, periodMs);
}

// The install folder "C:\program files\Trundle\" in which the tests start the
// editor, and the user's own settings and exclusion files, which it uses.
std::wstring EditorFolder();
std::wstring SettingsFile();
std::wstring ExclusionFile();
// Removes the files of the install folder and of the user's folder and
// makes sure both exist; or removes the user's folder.
void ResetSettingsFolder(bool exists = true);
std::string ReadBytes(const std::wstring& path);
bool WriteBytes(const std::wstring& path, const std::string& bytes);
std::string RecordBytes(const std::vector<ItemRecord>& records);
std::vector<ItemRecord> ReadRecords(const std::wstring& path);
// Waits until the file holds bytes. The file is opened only when its size is
// that of bytes and its size or time changed since the last look: the
// editor's save replaces the file, which fails while another program holds
// it open, so a test that kept reading it would make the save fail.
bool WaitSaved(const std::wstring& path, const std::string& bytes);

// The editor built beside this test, as a Windows path.
std::wstring BuiltEditorPath();

// One editor process, ended when the object goes.
class EditorProcess {
 public:
  EditorProcess() = default;
  EditorProcess(const EditorProcess&) = delete;
  EditorProcess& operator=(const EditorProcess&) = delete;
  ~EditorProcess();

  // Copies the built editor into folder (unless copy is false) and starts it
  // there; waits for its main window. A desktop name starts it on that
  // desktop.
  // The current folder is folder unless one is given.
  bool Start(const std::wstring& folder, const std::wstring& desktop = L"", bool copy = true,
             const wchar_t* currentFolder = nullptr);
  // Starts it in the install folder, emptied first, on a user's settings
  // file of these bytes.
  bool StartOnSettings(const std::string& bytes, const std::wstring& desktop = L"");
  // Only starts the process.
  bool Launch(const std::wstring& folder, const std::wstring& desktop = L"", bool copy = true,
              const wchar_t* currentFolder = nullptr);
  HWND Frame() const { return m_frame; }
  HWND List() const;
  DWORD Pid() const { return m_process.id(); }
  HANDLE Process() const { return m_process.handle(); }
  bool WaitForExit(DWORD timeoutMs = kEffectTimeoutMs);

  // A menu or tool-bar command.
  void Command(UINT id) const;
  // A top-level window of the editor with this class and caption, once it
  // shows (null after the timeout).
  HWND WaitForWindow(const wchar_t* className, const wchar_t* caption,
                     DWORD timeoutMs = kEffectTimeoutMs) const;
  HWND WaitForDialog() const { return WaitForWindow(L"#32770", L"Dialog"); }
  HWND WaitForMessageBox() const { return WaitForWindow(L"#32770", L"Trundle"); }
  // Whether such a window exists now.
  HWND FindWindowNow(const wchar_t* className, const wchar_t* caption) const;

  // The rows' texts, read from the list view in the editor's memory.
  std::vector<std::wstring> RowTexts() const;
  // The first selected row, or -1.
  int SelectedRow() const;
  // Selects a row with the keyboard: Home, then Down.
  void SelectRow(int row) const;
  // The focused row, or -1.
  int FocusedRow() const;
  // A rectangle a control of the editor answers into its lParam (LVM_GETITEMRECT,
  // TB_GETITEMRECT), in screen coordinates; in gives the request's fields.
  RECT ScreenRect(HWND control, UINT msg, WPARAM wParam, const RECT& in = {}) const;

 private:
  OwnedProcess m_process;
  HWND m_frame = nullptr;
};

// The text of a static control of a message box.
std::wstring MessageBoxText(HWND box);
// Clicks a button of a dialog (BM_CLICK).
void ClickButton(HWND dialog, int id);
std::wstring WindowText(HWND window);
std::wstring ControlText(HWND dialog, int id);
void SetControlText(HWND dialog, int id, const std::wstring& text);
// The entries of a combo box of another process.
std::vector<std::wstring> ComboEntries(HWND combo);
// A click into a control, which gives it the focus.
void ClickInto(HWND control);
// A click of the left mouse button at the centre of a window, as real
// mouse input (the pointer moves there).
void ClickWithMouse(HWND window);
// A key-down message with its key data, as the keyboard produces it.
void PressKey(HWND target, UINT virtualKey, UINT keyData);

// Real key presses (SendInput), to the window in front: the keys go down in
// order and come up in reverse, as a chord ({VK_CONTROL, 'S'}) is pressed.
void PressKeys(std::initializer_list<WORD> keys);
// Types text with real key presses, one key at a time (lower-case letters,
// digits and '.').
void TypeText(const std::wstring& text);
// Makes window the one in front; true once it is.
bool BringToFront(HWND window);
// The window with the keyboard focus in window's thread; a drop-down combo
// box's edit counts as its combo box.
HWND FocusedControl(HWND window);
// Real mouse input at a point of the screen: a move there, then clicks
// left clicks (0: only the move).
void MouseAt(POINT screen, int clicks);

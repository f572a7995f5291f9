// Drives the file-open dialog of another process the way a stylus does:
// taps posted to its controls, reads through the controls' own messages with
// buffers in the dialog's process. Waits are bounded polls (WaitUntil).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <initializer_list>
#include <string>
#include <vector>

// A block of memory in another process, freed with the object.
class RemoteBuffer {
 public:
  RemoteBuffer(HANDLE process, size_t size);
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  ~RemoteBuffer();
  char* Address() const { return m_address; }
  LPARAM Param() const { return reinterpret_cast<LPARAM>(m_address); }
  void Write(const void* data, size_t size, size_t offset = 0) const;
  void Read(void* data, size_t size, size_t offset = 0) const;

 private:
  HANDLE m_process;
  char* m_address;
};

struct HeadingState {
  int image = -1;
  bool arrowShown = false;  // HDF_IMAGE and HDF_BITMAP_ON_RIGHT both set
};

class FileOpenDriver {
 public:
  // The shown "File Open" dialog of process pid, once it appears.
  bool Attach(HANDLE process, DWORD pid, DWORD timeoutMs = 15000);
  HWND Dialog() const { return m_dialog; }
  HWND List() const { return m_list; }
  HWND Tree() const { return m_tree; }
  HWND ToolBar() const { return m_toolBar; }

  // The list's selected row, or -1.
  int SelectedRow() const;
  // The window with the keyboard focus in the dialog's thread, or null.
  HWND Focus() const;
  // Puts the dialog in front, the pointer over its band (the X focus follows
  // the pointer), and waits until its thread has the focus in window.
  bool FocusOn(HWND window) const;
  // A tool-bar button's tip, asked of the bar's tooltip control.
  std::wstring ButtonTip(UINT command) const;
  // The band control's window, or null.
  HWND Band() const;

  // The list's rows: name, size text, date text.
  std::vector<std::vector<std::wstring>> Rows() const;
  std::vector<std::wstring> Names() const;
  HeadingState Heading(int column) const;
  void TapHeading(int column) const;
  void TapRow(int row) const;
  // A double click on the row's name, as the mouse gives it.
  void DoubleClickRow(int row) const;
  void TapBelowRows() const;
  // The screen colour in the middle of row's cell of column.
  COLORREF CellColour(int row, int column) const;

  void TapButton(UINT command) const;
  bool ButtonEnabled(UINT command) const;
  bool ButtonPressed(UINT command) const;

  HTREEITEM Root() const;
  std::wstring ItemText(HTREEITEM item) const;
  // The child named name of item, or null.
  HTREEITEM Child(HTREEITEM item, const std::wstring& name) const;
  std::vector<std::wstring> ChildNames(HTREEITEM item) const;
  // The item's childState (its item data) and the child count the tree shows.
  LPARAM ChildState(HTREEITEM item) const;
  int ChildCountShown(HTREEITEM item) const;
  bool Expanded(HTREEITEM item) const;
  // A tap on the item's expand button, which expands or collapses it.
  void TapExpandButton(HTREEITEM item) const;
  // A tap on the item's text, which selects it.
  void TapItem(HTREEITEM item) const;
  HTREEITEM Selected() const;

  // The stylus on the dialog's own surface, in client coordinates.
  void Drag(int x, int fromY, int toY) const;
  // A child window's rectangle in the dialog's client coordinates.
  RECT ClientRectOf(HWND child) const;

 private:
  RECT RemoteRect(HWND window, UINT msg, WPARAM wParam, const RECT& in) const;
  // The tree item fields named by mask, read through the dialog process memory.
  TVITEMW TreeItem(HTREEITEM item, UINT mask) const;
  HANDLE m_process = nullptr;
  DWORD m_pid = 0;
  HWND m_dialog = nullptr;
  HWND m_list = nullptr;
  HWND m_tree = nullptr;
  HWND m_toolBar = nullptr;
};

// Posts a stylus tap (down, up) at a client point of window.
void Tap(HWND window, int x, int y);

// Real key presses: PressKeys and TypeText of the editor's driver
// (EditorDriver_win.h).

// A file of size bytes, optionally with its last-write time (UTC) and
// attributes.
bool MakeFile(const std::wstring& path, DWORD size, const SYSTEMTIME* written = nullptr,
              DWORD attributes = 0);
// Removes folder (ending in a backslash) and everything in it.
void RemoveTree(const std::wstring& folder);

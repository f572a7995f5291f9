// The editor's own modal file chooser: a lazily grown folder tree above a
// sortable file list (Name, Size, Date), a boundary dragged between them,
// three view modes and accept/cancel on its tool bar, each with a key.
// The selected row is the chosen file, however it was selected; Enter or a
// double click opens it, Backspace goes to the parent folder.
//
// The caller constructs it, may replace title, runs DoModal and, after IDOK,
// reads folder (begins and ends with a backslash; the root is "\") and
// fileName (empty when no file was chosen). It never opens the file.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "FileList_win.h"
#include "FileOpenResources.h"
#include "FolderTree_win.h"
#include "HeaderDlg_win.h"
#include "ImageList_win.h"
#include "PaneLayout.h"
#include "ToolBar_win.h"

class CFileOpenDlg : public CHeaderDlg, private FileListOwner, private FolderTreeOwner {
 public:
  enum { IDD = IDD_FILEOPEN };

  explicit CFileOpenDlg(CWnd* parent = nullptr);

  bool PreTranslateMessage(MSG* msg) override;

  // The result, read after IDOK.
  std::wstring folder;
  std::wstring fileName;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void DrawBody(CDC& dc) override;
  bool OnCmdMsg(UINT id, bool probeOnly) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  CFileList m_fileList;      // control 102
  CFolderTree m_folderTree;  // control 101
  std::wstring m_pattern = L"*";

 private:
  void SizeToScreen();
  // Keeps the frame within its monitor's work area.
  void KeepOnWorkArea();
  void PlaceToolBar();
  void UpdateToolBar();
  void FollowSystemColours();

  void OnSelectionChanged(int row) override;
  void OnRowOpened(int row) override;
  void OnFolderSelected(const std::wstring& path) override;
  // Backspace: selects the parent of the selected folder.
  void GoToParentFolder();

  void SetViewMode(ViewMode mode);
  void MovePanes();

  PaneLayout m_panes;
  CToolBar m_toolBar;
  CImageList m_toolBarImages;       // the bar's images in true colour
  bool m_fileChosen = false;        // a row is selected: enables the accept button
  HACCEL m_accelerators = nullptr;  // a resource of the program: never destroyed
};

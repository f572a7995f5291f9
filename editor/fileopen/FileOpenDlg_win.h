// The editor's own modal file chooser: a lazily grown folder tree above a
// sortable file list (Name, Size, Date), a boundary dragged between them,
// three view modes and accept/cancel on its tool bar.
//
// The caller constructs it, may replace title, runs DoModal and, after IDOK,
// reads folder (begins and ends with a backslash; the root is "\") and
// fileName (empty when no file was chosen). It never opens the file.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <deque>
#include <string>

#include "FileOpenResources.h"
#include "HeaderDlg_win.h"
#include "ImageList_win.h"
#include "ListCtrl_win.h"
#include "PaneLayout.h"
#include "ToolBar_win.h"
#include "TreeCtrl_win.h"

class CFileOpenDlg : public CHeaderDlg {
 public:
  enum { IDD = IDD_FILEOPEN };

  explicit CFileOpenDlg(CWnd* parent = nullptr);

  CListCtrl fileList;    // control 102
  CTreeCtrl folderTree;  // control 101
  CImageList arrowImages;
  CImageList systemImages;  // the shell's list, attached only during initialisation
  std::wstring folder;
  std::wstring fileName;
  std::wstring pattern;
  std::wstring dateFormat;  // the user's short-date picture
  PaneLayout panes;         // treeRect, listRect, viewMode, dragging, grabOffset, splitterY
  CToolBar toolBar;
  CImageList toolBarImages;  // the bar's images in true colour
  BOOL fileChosen = FALSE;
  std::deque<WIN32_FIND_DATAW> entries;
  std::wstring listedFolder;  // the folder whose files the rows are
  int sortKey;

  // The shell's small-icon index for path.
  int IconIndex(const std::wstring& path) const;
  void UpdateToolBar();

  // The file list.
  void FillList(const std::wstring& folderPath, const std::wstring& filePattern);
  void SortList();
  void UpdateSortArrows();

  // The folder tree.
  std::wstring ItemPath(HTREEITEM item) const;
  int AddSubfolders(const std::wstring& folderPath, const std::wstring& searchPattern,
                    HTREEITEM parent);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void DrawBody(CDC& dc) override;
  bool OnCmdMsg(UINT id, bool probeOnly) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // Initialisation steps.
  void SizeToScreen();
  void PlaceToolBar();
  void InsertColumns();
  void CreateArrowImages();

  // List notifications.
  LRESULT OnListCustomDraw(NMLVCUSTOMDRAW* draw);
  void OnListGetDispInfo(NMLVDISPINFOW* info);
  void OnListClick();
  void OnHeadingTap(int column);
  // Tree notifications.
  void OnTreeExpanding(NMTREEVIEWW* tree);
  void OnTreeGetDispInfo(NMTVDISPINFOW* info);
  void OnTreeSelChanged(NMTREEVIEWW* tree);
  // View-mode commands.
  void SetViewMode(ViewMode mode);
  void MovePanes();
};

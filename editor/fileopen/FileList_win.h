// The chooser's file list: a virtual report list view over a FileListModel,
// with the Name, Size and Date columns, the sort arrows in its heading and
// the sorted column shaded, in the system's colours. It handles its own
// notifications, reflected by the dialog, and tells its owner which row is
// selected whenever that changes (a tap, the arrow keys, type-ahead) and
// when a row is opened (a double click).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "FileListModel.h"
#include "ImageList_win.h"
#include "ListColours.h"
#include "ListCtrl_win.h"

class FileListOwner {
 public:
  // The selection changed: row is the selected row, or -1 when none is.
  virtual void OnSelectionChanged(int row) = 0;
  // A double click on the selected row.
  virtual void OnRowOpened(int row) = 0;

 protected:
  ~FileListOwner() = default;
};

class CFileList : public CListCtrl {
 public:
  explicit CFileList(FileListOwner& owner);

  // Once the control is bound: columns, icons, the heading's arrows and
  // the system's colours.
  void Setup(HIMAGELIST icons);
  // Takes the system's colours again (WM_SYSCOLORCHANGE).
  void FollowSystemColours();
  // Lists the visible files of folder (ending in a backslash) matching
  // pattern, in the order of the key; no row is selected afterwards.
  void Fill(const std::wstring& folder, const std::wstring& pattern);
  // Sorts by key; the selected file stays selected.
  void SetKey(SortKey key);
  SortKey Key() const { return m_model.Key(); }

  int SelectedRow() const { return GetNextItem(-1, LVNI_SELECTED); }
  std::wstring NameOf(int row) const;

 protected:
  bool OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void InsertColumns();
  void CreateArrowImages();
  void UpdateSortArrows();
  // The rows' count given to the control, all of them to be drawn again.
  void ShowRows();

  // NM_CUSTOMDRAW: the sorted column's shading.
  LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw) const;
  // LVN_GETDISPINFOW: a row's texts and icon.
  void OnGetDispInfo(NMLVDISPINFOW& info);
  // LVN_ODFINDITEMW: type-ahead.
  int OnFindItem(const NMLVFINDITEMW& find) const;

  FileListOwner& m_owner;
  FileListModel m_model;
  ListColours m_colours;
  std::wstring m_folder;      // the folder whose files the rows are
  std::wstring m_dateFormat;  // the user's short-date picture
  CImageList m_arrowImages;
};

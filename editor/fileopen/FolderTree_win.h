// The chooser's folder tree, grown one level at a time as items expand: each
// item's data is its childState (FolderTree.h). It handles its own
// notifications, reflected by the dialog, and tells its owner the folder
// of each selected item.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "TreeCtrl_win.h"

class FolderTreeOwner {
 public:
  // An item was selected; path is its folder.
  virtual void OnFolderSelected(const std::wstring& path) = 0;

 protected:
  ~FolderTreeOwner() = default;
};

class CFolderTree : public CTreeCtrl {
 public:
  explicit CFolderTree(FolderTreeOwner& owner) : m_owner(owner) {}

  // Once the control is bound: the icons and the root item, neither
  // expanded nor selected.
  void Setup(HIMAGELIST icons);

  // The folder path of item: "\" for the root, "\A\B\" for B inside A.
  std::wstring ItemPath(HTREEITEM item) const;
  // Inserts the visible subfolders of folder as children of parent; how
  // many it inserted.
  int AddSubfolders(const std::wstring& folder, const std::wstring& pattern, HTREEITEM parent);

 protected:
  bool OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // TVN_ITEMEXPANDINGW: looks into an item the first time it expands.
  void OnExpanding(const NMTREEVIEWW& tree);
  // TVN_GETDISPINFOW: the child count shown, from the childState.
  void OnGetDispInfo(NMTVDISPINFOW& info) const;
  // TVN_SELCHANGEDW: the folder of the new item.
  void OnSelChanged(const NMTREEVIEWW& tree);

  FolderTreeOwner& m_owner;
};

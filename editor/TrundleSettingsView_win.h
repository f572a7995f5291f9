// The item list: a report list view with one row per item, in matching order.
// The rows live in the view's item list; the list view is virtual and asks
// for the texts it shows.
#pragma once

#include "EditorState_win.h"
#include "ItemList.h"
#include "ListViewRows_win.h"
#include "ListView_win.h"

class CTrundleSettingsView : public CListView {
 public:
  CTrundleSettingsView();

  void OnInitialUpdate() override;
  bool OnCmdMsg(UINT id, bool probeOnly) override;

  // Fills the list from the settings file; once, at the initial update.
  void LoadList();
  // Writes the list to the settings file and signals the agent; false when
  // the file could not be written (the user was told).
  bool SaveList();
  // Adds the items of another settings file (ImportItems_win.cpp).
  void ImportItems();
  // The import of the file the dialog named.
  void ImportItemsFrom(const std::u16string& path);

  int FirstSelectedRow() const { return m_items.FirstSelectedRow(); }
  bool ListHasCatchAll() const { return m_items.ListHasCatchAll(); }
  // The list shown differs from what was last loaded or saved.
  bool Modified() const { return m_items.Modified(); }

  // For the status bar: the rows, a number that changes with every command
  // that may change them, and the mark of the row that governs (-1: none).
  const ItemRows& Rows() const { return m_items.Rows(); }
  unsigned ListGeneration() const { return m_listGeneration; }
  void MarkGoverningRow(int row);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  DWORD ViewStyle() const override {
    return CListView::ViewStyle() | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_NOCOLUMNHEADER;
  }
  bool OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void OnFileSave() { SaveList(); }
  void OnItemNew();
  void OnItemEdit();
  void OnMoveUp();
  void OnMoveDown();
  void OnDelete();
  void FitColumn();
  // The governing row's mark, drawn in the system's highlight colour; the
  // list owns it.
  void MakeMark();
  // The frame's shared state; null outside the editor's frame.
  const EditorState* State() const;
  const ExclusionList* Exclusions() const;

  ItemList m_items;
  ListViewRows m_rows;
  unsigned m_listGeneration = 0;
  int m_markedRow = -1;  // the row shown with the governing mark
};

// The item dialog: the working copy m_item of a record, its eight controls,
// the checks on OK, key capture, and the portrait and landscape layouts.
#pragma once

#include "ComboBox_win.h"
#include "Dialog_win.h"
#include "Edit_win.h"
#include "EditorResources.h"
#include "ExclusionList.h"
#include "ItemDialogLayout_win.h"
#include "ItemRecord.h"
#include "Pickers_win.h"

class CAddItemDlg : public CDialog {
 public:
  enum { IDD = IDD_ADDITEM };
  // The process picker leaves out what exclusions name (none when null).
  explicit CAddItemDlg(const ExclusionList* exclusions, CWnd* parent = nullptr);

  ItemRecord m_item;
  uint32_t m_catchAll = 0;  // the record being edited is the catch-all

  CComboBox m_processCombo;
  CComboBox m_windowCombo;
  CComboBox m_rotationCombo;
  CComboBox m_minRepeatCombo;
  CComboBox m_touchCombo;
  CComboBox m_autoRepeatCombo;
  CEdit m_cwKeyEdit;
  CEdit m_ccwKeyEdit;

  bool PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowNumber(CComboBox& box, uint32_t value);
  std::u16string BoxText(const CWnd& box) const;

  const ExclusionList* m_exclusions;
  ItemDialogLayout m_layout;
  HeldShift m_heldShift;
};

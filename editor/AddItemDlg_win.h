// The item dialog: the working copy m_item of a record, its eight controls,
// the checks on OK, key capture, and the portrait and landscape layouts.
#pragma once

#include "ComboBox_win.h"
#include "Dialog_win.h"
#include "Edit_win.h"
#include "EditorResources.h"
#include "ItemRecord.h"

class CAddItemDlg : public CDialog {
 public:
  enum { IDD = IDD_ADDITEM };
  explicit CAddItemDlg(CWnd* parent = nullptr);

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
  // Without the platform's Done button: a real OK button (identifier 1).
  void CreateOkButton();
  // Puts the OK button where the current layout has room for it; the
  // client size the layout then needs.
  SIZE PlaceOkButton(const SIZE& layoutClient);
  // Makes the client area at least size (exactly size when exact).
  void FitClient(const SIZE& size, bool exact);
  // The template that suits the screen's shape: 130 portrait, 136 otherwise.
  static UINT LayoutForScreen();
  // Re-lays out the controls; at opening also sizes the dialog to fit.
  void ApplyLayout(bool opening);
  void ShowNumber(CComboBox& box, uint32_t value);
  std::u16string BoxText(const CWnd& box) const;

  HWND m_okButton = nullptr;
  SIZE m_neededClient = {0, 0};  // of the current layout, the OK row included
  bool m_layingOut = false;
};

// The main window's status bar: the window that was in front last before the
// editor (another program's, none of Trundle's), the row of the current list
// that governs it, marked in the list too. Follows the front, the list and
// the exclusion file on a short timer.
#pragma once

#include <windows.h>

#include <string>

#include "FrameWnd_win.h"
#include "RuleStatusText.h"

class CTrundleSettingsView;
class EditorState;

inline constexpr UINT kStatusBarId = 0xE801;
inline constexpr UINT_PTR kRuleStatusTimer = 0x5253;
inline constexpr UINT kRuleStatusPeriodMs = 250;
inline constexpr unsigned kExclusionCheckPolls = 4;  // a look at the exclusion file each second

class CRuleStatus {
 public:
  // Takes the window in front as the last one, if another program's; before
  // the editor shows its own.
  void RememberFront();
  // The status bar at the bottom of frame and its timer.
  bool Create(CFrameWnd& frame);
  void Destroy();
  // Looks at the front and the list; rewrites the bar and the mark when the
  // answer may have changed.
  void Poll(CTrundleSettingsView* view, EditorState& state);

 private:
  bool LookAtFront();

  HWND m_frame = nullptr;
  HWND m_bar = nullptr;
  HWND m_window = nullptr;
  // The last window of Trundle's own programs in front, left out.
  struct {
    HWND window = nullptr;
    DWORD processId = 0;
  } m_passedOver;
  SeenWindow m_seen;
  unsigned m_polls = 0;
  unsigned m_generation = 0;
  bool m_fresh = true;
  std::u16string m_text;
};

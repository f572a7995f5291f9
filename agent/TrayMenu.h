// The notification-area icon's menu, its tooltip, which of its callbacks open
// the menu, and where the settings editor lies. Plain logic; TrayIcon_win
// shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TrundleNames.h"

// Menu command identifiers.
enum class TrayCommand : uint16_t {
  None = 0,
  Settings = 40001,
  Pause = 40002,
  Resume = 40003,
  Exit = 40004
};

struct TrayMenuEntry {
  TrayCommand command;       // None: a separator
  std::u16string_view text;  // with "&" before its access key
  bool isDefault = false;    // shown bold; a double click on the icon runs it
};

inline constexpr char16_t kTrayTip[] = u"Trundle";
inline constexpr char16_t kTrayPausedTip[] = u"Trundle (paused)";

// Top to bottom: "Settings…" (the default), "Pause" or "Resume", a
// separator, "Exit"; access keys S, P or R, and X.
std::vector<TrayMenuEntry> TrayMenuEntries(bool paused);
std::u16string_view TrayTip(bool paused);

// Events of the icon's callback (the Win32 shells check these numbers).
inline constexpr uint16_t kTrayContextMenu = 0x007B;      // WM_CONTEXTMENU
inline constexpr uint16_t kTrayRightButtonUp = 0x0205;    // WM_RBUTTONUP
inline constexpr uint16_t kTrayLeftDoubleClick = 0x0203;  // WM_LBUTTONDBLCLK
inline constexpr uint16_t kTraySelect = 0x0400;           // NIN_SELECT
inline constexpr uint16_t kTrayKeySelect = 0x0401;        // NIN_KEYSELECT

enum class TrayCallbackAction { None, OpenMenu, RunDefault };

// What the callback's lParam asks for. With version 4 the event is its low
// word (right click and the context-menu key give WM_CONTEXTMENU, the
// keyboard's selection NIN_KEYSELECT); an older notification area passes
// the mouse message itself. A double click runs the menu's default entry.
TrayCallbackAction CallbackAction(uint32_t lParam, bool version4);

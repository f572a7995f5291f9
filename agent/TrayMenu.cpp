#include "TrayMenu.h"

std::vector<TrayMenuEntry> TrayMenuEntries(bool paused) {
  return {
      {TrayCommand::Settings, u"&Settings\u2026", true},
      paused ? TrayMenuEntry{TrayCommand::Resume, u"&Resume"}
             : TrayMenuEntry{TrayCommand::Pause, u"&Pause"},
      {TrayCommand::None, u""},
      {TrayCommand::Exit, u"E&xit"},
  };
}

std::u16string_view TrayTip(bool paused) { return paused ? kTrayPausedTip : kTrayTip; }

TrayCallbackAction CallbackAction(uint32_t lParam, bool version4) {
  uint32_t event = version4 ? (lParam & 0xFFFF) : lParam;
  if (event == kTrayLeftDoubleClick) return TrayCallbackAction::RunDefault;
  if (event == kTrayContextMenu || event == kTrayKeySelect ||
      (!version4 && event == kTrayRightButtonUp)) {
    return TrayCallbackAction::OpenMenu;
  }
  return TrayCallbackAction::None;
}

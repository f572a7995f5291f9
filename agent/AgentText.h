// Texts of the agent's frame.
#pragma once

#include <string>
#include <string_view>

#include "TrundleNames.h"

// Every message box of the agent is captioned with its window's title.
inline constexpr const char16_t* kAgentCaption = kAgentWindowTitle;

inline constexpr char16_t kAlreadyRunningText[] =
    u"Trundle v0.6\n"
    u"Wheel scrolling for programs that know nothing of it\n"
    u"Turn to scroll, touch for the arrow keys and Enter\n"
    u"\n"
    u"Trundle is already running!\n"
    u"Would you like to exit?";
inline constexpr char16_t kNoEngineText[] =
    u"Cannot find required file!\nDirarev Trundle will now quit";

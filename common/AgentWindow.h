// How the engine reaches the agent: the agent's hidden window, found by its
// class and title (the agent's IDS_CLASS and IDS_TITLE strings), and the
// message the engine posts there when the hooked window loses the
// activation, so that the agent looks at the new window in front at once.
#pragma once

#include <cstdint>

#include "TrundleNames.h"  // kAgentWindowClass, kAgentWindowTitle

// WM_APP + 0x54; no parameters.
constexpr uint32_t kForegroundChangedMessage = 0x8000 + 0x54;

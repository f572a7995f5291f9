// An edit control.
#pragma once

#include <windows.h>

#include "Wnd_win.h"

class CEdit : public CWnd {};

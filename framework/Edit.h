// An edit control.
#pragma once

#include <windows.h>

#include "Wnd.h"

class CEdit : public CWnd {};

// One running instance per executable: a named mutex derived from the
// executable's path marks the first; a later start looks for the running
// instance's main frame, brings it to the front and ends.
#pragma once

#include <windows.h>

#include "Owners_win.h"

class CSingleInstance {
 public:
  CSingleInstance() = default;
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  // True when this is the only instance. Otherwise looks for the other's
  // window of frameClass attempts times at intervalMs, brings the first found
  // to the front and returns false; returns true when none turned up.
  bool Claim(const wchar_t* frameClass, int attempts, DWORD intervalMs);

 private:
  win32::UniqueHandle m_mutex;
};

// Starting a program that cannot outlive its starter: it is put into a job
// that ends it when the starter's handle to the job closes, so when the
// starter ends in any way, even in the middle of the start.
#pragma once

#include <windows.h>

#include "Owners_win.h"

class EndsWithAgent {
 public:
  // Makes the job once; false (traced) when it cannot be made, and Start
  // then starts programs that may outlive the starter.
  bool Create();

  // CreateProcessW of path with commandLine in folder, into the job from its
  // creation where the system can (Windows 10 on, Wine), else created
  // suspended, put into the job and let go. The caller owns info's handles.
  bool Start(const wchar_t* path, wchar_t* commandLine, const wchar_t* folder,
             PROCESS_INFORMATION* info);

 private:
  win32::UniqueHandle m_job;
};

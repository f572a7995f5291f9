// The progress of a long import. Between steps the editor paints and
// answers the messages sent to it; input and posted messages wait until the
// import is done. An import that takes longer than a moment shows a small
// window over the frame whose bar follows the rows going in.
#pragma once

#include <windows.h>

#include <cstddef>

class ImportProgress {
 public:
  ImportProgress(HWND owner, size_t total);
  ImportProgress(const ImportProgress&) = delete;
  ImportProgress& operator=(const ImportProgress&) = delete;
  ~ImportProgress();

  // done of the total records have gone in.
  void Step(size_t done);

 private:
  void Show();

  HWND m_owner;
  size_t m_total;
  ULONGLONG m_start;
  HWND m_window = nullptr;
  HWND m_bar = nullptr;
};

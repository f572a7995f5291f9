// The progress of a long import. Between steps the editor paints and
// answers the messages sent to it; input and posted messages wait until the
// import is done. An import that takes longer than a moment shows a small
// window over the frame whose bar follows the rows going in.
inline constexpr wchar_t kImportProgressClass[] = L"TrundleImportProgress";
inline constexpr wchar_t kImportProgressTitle[] = L"Importing";
inline constexpr int kImportProgressRange = 1000;
#pragma once

#include <windows.h>

#include <cstddef>

class ImportProgress {
 public:
  // The window shows at the first step after momentMs.
  ImportProgress(HWND owner, size_t total, unsigned momentMs = 300);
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
  unsigned m_momentMs;
  HWND m_window = nullptr;
  HWND m_bar = nullptr;
};

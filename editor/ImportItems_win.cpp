#include <string>

#include "FileAccess.h"
#include "FileOpenDlg.h"
#include "ImportItems.h"
#include "TrundleSettingsView.h"

namespace {
std::u16string U16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }
}  // namespace

// File > Import: the items of a settings file chosen in the file-open dialog
// go in above the last row; nothing is saved.
void CTrundleSettingsView::ImportItems() {
  CFileOpenDlg dialog(nullptr);
  dialog.title = L"Select file to import";
  if (dialog.DoModal() != IDOK) return;
  if (dialog.fileName.empty()) return;
  ImportItemsFrom(ImportPath(U16(dialog.folder), U16(dialog.fileName)));
}

void CTrundleSettingsView::ImportItemsFrom(const std::u16string& path) { ImportFile(m_items, PlatformFiles(), path); }

#include <algorithm>
#include <string>
#include <vector>

#include "EditorState_win.h"
#include "FileAccess.h"
#include "FileOpenDlg_win.h"
#include "FrameWnd_win.h"
#include "ImportItems.h"
#include "ImportProgress_win.h"
#include "TrundleSettingsView_win.h"
#include "Utf.h"
#include "WaitCursor_win.h"
#include "WideText_win.h"

namespace {
// Records stored between two looks at the frame's messages: some tens of
// milliseconds of work, and few updates of the control's row count.
constexpr size_t kImportStep = 32768;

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

// One pass over the file's records in steps; each step goes into the list
// above its last row as one change, and between steps the frame paints and
// answers.
void CTrundleSettingsView::ImportItemsFrom(const std::u16string& path) {
  std::string fault;
  std::vector<ItemRecord> records;
  {
    CWaitCursor wait;
    records = ImportRecords(PlatformFiles(), path, &fault);
  }
  if (!fault.empty()) {
    // A text that does not load adds nothing; the user learns why.
    const std::u16string text = Utf8ToUtf16(fault + "\nNothing was imported.");
    MessageBox(win32::Wide(text), kMessageCaption, MB_OK | MB_ICONSTOP | MB_TOPMOST);
    return;
  }
  CWaitCursor wait;
  ImportProgress progress(GetParentFrame() ? GetParentFrame()->m_hWnd : nullptr, records.size());
  for (size_t done = 0; done < records.size();) {
    const size_t step = std::min(kImportStep, records.size() - done);
    m_items.StoreItems(BeforeLastPosition, records.data() + done, step);
    m_rows.Show();
    done += step;
    progress.Step(done);
  }
}

// TrundleProbe: tells a script what the program in front shows, for the
// scripted tour.
//   TrundleProbe front       the foreground window: handle, class and title
//   TrundleProbe firstline   the first visible line of its edit control
//   TrundleProbe caret       the caret's line and column there
//   TrundleProbe text N      the text of line N there
// Exit code 1 when there is no such window.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

HWND EditInFront() {
  HWND front = GetForegroundWindow();
  if (!front) return nullptr;
  wchar_t name[32];
  GetClassNameW(front, name, 32);
  if (lstrcmpiW(name, L"Edit") == 0) return front;
  return FindWindowExW(front, nullptr, L"Edit", nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  // Libraries loaded by name come from this program's folder or the system
  // folder only, never from the current folder or the PATH.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  const char* what = argc > 1 ? argv[1] : "front";
  if (strcmp(what, "front") == 0) {
    HWND front = GetForegroundWindow();
    if (!front) return 1;
    wchar_t name[64], title[128];
    GetClassNameW(front, name, 64);
    GetWindowTextW(front, title, 128);
    printf("0x%llX %ls \"%ls\"\n",
           static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(front)), name, title);
    return 0;
  }
  HWND edit = EditInFront();
  if (!edit) return 1;
  if (strcmp(what, "firstline") == 0) {
    printf("%d\n", static_cast<int>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0)));
  } else if (strcmp(what, "caret") == 0) {
    int offset = LOWORD(SendMessageW(edit, EM_GETSEL, 0, 0));
    int line = static_cast<int>(SendMessageW(edit, EM_LINEFROMCHAR, offset, 0));
    int start = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, line, 0));
    printf("line %d column %d\n", line, offset - start);
  } else if (strcmp(what, "text") == 0 && argc > 2) {
    int line = atoi(argv[2]);
    int start = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, line, 0));
    int length = static_cast<int>(SendMessageW(edit, EM_LINELENGTH, start, 0));
    int total = static_cast<int>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0));
    if (start < 0 || total <= 0) return 1;
    wchar_t* all = new wchar_t[total + 1];
    SendMessageW(edit, WM_GETTEXT, total + 1, reinterpret_cast<LPARAM>(all));
    printf("%.*ls\n", length, all + start);
    delete[] all;
  } else {
    fprintf(stderr, "usage: TrundleProbe front | firstline | caret | text N\n");
    return 2;
  }
  return 0;
}

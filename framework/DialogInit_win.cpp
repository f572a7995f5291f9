/*
 * Fills a dialog's lists from a packed resource: one pass walks the records, checks each length
 * against the bytes left, widens the text and sends it to the control. A record that overruns the
 * resource stops the walk, while an unknown message or a refused string only makes the final
 * result false.
 */
#include "DialogInit_win.h"

#include <cstring>
#include <string>

#include "ResourceBytes_win.h"
#include "Trace_win.h"

namespace {
constexpr WORD kAddComboString = 0x0403;
constexpr WORD kAddListString = 0x0180;
}  // namespace

bool ExecuteDialogInit(HWND dialog, UINT id) {
  const win32::ResourceBytes resource = win32::FindResourceBytes(
      ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kDialogInitResourceType), id);
  if (!resource.found) return true;
  if (!resource.data) return false;
  const BYTE* data = static_cast<const BYTE*>(resource.data);
  const size_t size = resource.size;
  size_t pos = 0;
  bool all = true;
  while (pos + 2 <= size) {
    WORD control;
    std::memcpy(&control, data + pos, 2);
    if (control == 0) break;
    if (pos + 8 > size) return false;
    WORD message;
    DWORD length;
    // Fields are copied out because records need not be aligned: 5 bytes of text after the first
    // header put the next one at offset 13.
    std::memcpy(&message, data + pos + 2, 2);
    std::memcpy(&length, data + pos + 4, 4);
    pos += 8;
    // pos cannot exceed size here, so the subtraction does not wrap.
    if (length > size - pos) return false;
    const char* text = reinterpret_cast<const char*>(data + pos);
    size_t units = strnlen(text, length);
    pos += length;
    int wide = ::MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(units), nullptr, 0);
    std::wstring entry(static_cast<size_t>(wide) + 1, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(units), entry.data(), wide);
    UINT add = message == kAddComboString  ? CB_ADDSTRING
               : message == kAddListString ? LB_ADDSTRING
                                           : 0;
    if (add == 0) {
      all = false;
      continue;
    }
    LRESULT r =
        ::SendDlgItemMessageW(dialog, control, add, 0, reinterpret_cast<LPARAM>(entry.data()));
    if (r < 0) {
      TRUNDLE_TRACE_FAILURE(add == CB_ADDSTRING ? "CB_ADDSTRING" : "LB_ADDSTRING", r);
      all = false;
    }
  }
  return all;
}

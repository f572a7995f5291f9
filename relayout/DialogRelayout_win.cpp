#include "DialogRelayout_win.h"

#include "ResourceBytes_win.h"
#include "Trace_win.h"
#include "WideText_win.h"

bool LoadDialogTemplate(HMODULE module, UINT id, DialogTemplate* out) {
  const win32::ResourceBytes resource =
      win32::FindResourceBytes(module, reinterpret_cast<LPCWSTR>(RT_DIALOG), id);
  if (!resource.found) TRUNDLE_TRACE_FAILURE("FindResourceW", GetLastError());
  return resource.data && ParseDialogTemplate(resource.data, resource.size, out);
}

RECT DialogUnitsToPixels(HWND dialog, const DialogUnitsRect& r) {
  // Position and size convert apart, as the dialog manager does when it
  // creates the controls of a template.
  RECT units = {r.x, r.y, r.cx, r.cy};
  ::MapDialogRect(dialog, &units);
  // MapDialogRect scales right as a horizontal and bottom as a vertical distance, so they come
  // back as the size, and the origin is added to get the far corner.
  return RECT{units.left, units.top, units.left + units.right, units.top + units.bottom};
}

bool RelayoutDialog(HWND dialog, const DialogTemplate& layout) {
  bool all = true;
  for (const ControlTemplate& control : layout.controls) {
    HWND item = ::GetDlgItem(dialog, static_cast<int>(control.id));
    if (!item) {
      TRUNDLE_TRACE_FAILURE("GetDlgItem", GetLastError());
      all = false;
      continue;
    }
    RECT r = DialogUnitsToPixels(dialog, control.rect);
    ::SetWindowPos(item, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    if (control.windowClass.isOrdinal && control.windowClass.ordinal == kStaticClassAtom &&
        !control.text.isOrdinal) {
      ::SetWindowTextW(item, win32::Wide(control.text.name));
    }
  }
  ::InvalidateRect(dialog, nullptr, TRUE);
  return all;
}

bool RelayoutDialog(HWND dialog, HMODULE module, UINT templateId) {
  DialogTemplate layout;
  return LoadDialogTemplate(module, templateId, &layout) && RelayoutDialog(dialog, layout);
}

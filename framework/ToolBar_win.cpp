/*
 * Creates a tool bar and fills it from a resource of 16-bit words. Create must come first, as
 * LoadToolBar sends its messages to that window. Loading checks the data, scales the sizes, hands
 * over the images and then adds the buttons.
 */
#include "ToolBar_win.h"

#include <vector>

#include "Dpi_win.h"
#include "ResourceBytes_win.h"
#include "Trace_win.h"

bool CToolBar::Create(CWnd* parent, DWORD extraStyle, UINT id) {
  DWORD style = WS_CHILD | WS_VISIBLE | CCS_TOP | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | extraStyle;
  if (!CreateEx(0, TOOLBARCLASSNAMEW, L"", style, 0, 0, 0, 0, parent->m_hWnd,
                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)))) {
    return false;
  }
  // The control must know the structure's size before buttons are added, to tell which version of
  // TBBUTTON it gets.
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  return true;
}

bool CToolBar::LoadToolBar(UINT resourceId) {
  const win32::ResourceBytes resource = win32::FindResourceBytes(
      ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kToolBarResourceType), resourceId);
  if (!resource.found) TRUNDLE_TRACE_FAILURE("FindResourceW", GetLastError());
  const WORD* data = static_cast<const WORD*>(resource.data);
  const size_t size = resource.size;
  if (!data || size < 8 || data[0] != 1) return false;
  // The resource gives the 96 DPI size; the bitmap drawn for this DPI's
  // size is numbered after it.
  int percent = ArtPercent(WindowDpi(m_hWnd));
  // At 150 percent a 16 by 15 image becomes 24 by 22, the fraction dropped.
  int width = data[1] * percent / 100;
  int height = data[2] * percent / 100;
  int count = data[3];
  // Four header words take 8 bytes and each command 2, so 10 entries need 28.
  if (size < 8u + 2u * static_cast<size_t>(count)) return false;

  if (!m_images.CreateFromBitmap(ArtBitmapId(resourceId, percent), width, kToolBarMaskColour))
    return false;
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(width, height));
  SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_images.m_hImageList));

  std::vector<TBBUTTON> buttons(static_cast<size_t>(count));
  int image = 0;
  for (int i = 0; i < count; ++i) {
    TBBUTTON& b = buttons[static_cast<size_t>(i)];
    b = {};
    b.idCommand = data[4 + i];
    if (b.idCommand == 0) {
      b.fsStyle = BTNS_SEP;
    } else {
      // Separators use up no image: commands 5, 0, 6 get images 0, none and 1.
      b.iBitmap = image++;
      b.fsStyle = BTNS_BUTTON;
      b.fsState = TBSTATE_ENABLED;
    }
  }
  SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  AutoSize();
  return true;
}

int CToolBar::Height() const {
  RECT r;
  ::GetWindowRect(m_hWnd, &r);
  return r.bottom - r.top;
}

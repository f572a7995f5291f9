/*
 * Sets the height and the bold font of a dialog's title band for a given DPI, starting with 96.
 */
#include "DlgHeader_win.h"

namespace {
constexpr int kHeight = 42;
constexpr int kFontHeight = 24;
}  // namespace

CDlgHeader::CDlgHeader() { ScaleTo(96); }

void CDlgHeader::ScaleTo(int dpi) {
  // Adding half of 96 rounds to the nearest pixel: at 120 DPI 52.5 becomes 53.
  height = (kHeight * dpi + 48) / 96;
  LOGFONTW lf = {};
  // A negative height asks for the character height without internal leading.
  lf.lfHeight = -((kFontHeight * dpi + 48) / 96);
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = 0;
  lf.lfPitchAndFamily = FF_SWISS;
  lstrcpynW(lf.lfFaceName, L"Tahoma", LF_FACESIZE);
  font.Reset(CreateFontIndirectW(&lf));
}

#include "DlgHeader.h"

CDlgHeader::CDlgHeader() {
  LOGFONTW lf = {};
  lf.lfHeight = -24;
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = 0;
  lf.lfPitchAndFamily = FF_SWISS;
  lstrcpynW(lf.lfFaceName, L"Tahoma", LF_FACESIZE);
  font.CreateFontIndirect(lf);
}

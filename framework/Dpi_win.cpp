#include "Dpi_win.h"

int ArtPercent(UINT dpi) {
  if (dpi >= 192) return 200;
  if (dpi >= 144) return 150;
  return 100;
}

UINT ArtBitmapId(UINT id, int percent) {
  if (percent == 200) return id + 2000;
  if (percent == 150) return id + 1000;
  return id;
}

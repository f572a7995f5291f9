#include "TrundleSettingsView.h"

// Import comes with the file-open dialog; until then the command does nothing.
void CTrundleSettingsView::ImportItems() {}

// The editor's document: the item list's rows with their records. The view
// shows them.
#pragma once

#include "Document_win.h"
#include "ItemRowStore.h"

class CTrundleSettingsDoc : public CDocument {
 public:
  bool OnNewDocument() override { return CDocument::OnNewDocument(); }

  ItemRowStore rows;
};

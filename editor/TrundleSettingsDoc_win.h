// The editor's document: it holds nothing; the view holds the item list.
#pragma once

#include "Document_win.h"

class CTrundleSettingsDoc : public CDocument {
 public:
  bool OnNewDocument() override { return CDocument::OnNewDocument(); }
};

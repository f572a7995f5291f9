// The editor's document: it holds nothing; the items live in the view.
#pragma once

#include "Document.h"

class CTrundleSettingsDoc : public CDocument {
 public:
  bool OnNewDocument() override { return CDocument::OnNewDocument(); }
};

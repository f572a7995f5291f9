// A document: the data side of a single-document program.
#pragma once

#include "CmdTarget_win.h"

class CDocument : public CCmdTarget {
 public:
  // A fresh, empty document; false to fail the program's start.
  virtual bool OnNewDocument() { return true; }
};

// Something that can take commands: the view, the frame, the document, the
// application and dialogs. Commands travel as plain identifiers.
#pragma once

#include <windows.h>

class CCmdTarget {
 public:
  virtual ~CCmdTarget() = default;
  // Handles command id and returns true, or returns false when this target has
  // no handler. With probeOnly it only answers whether it has one; menus show
  // commands without a handler disabled.
  virtual bool OnCmdMsg(UINT id, bool probeOnly) { return false; }
};

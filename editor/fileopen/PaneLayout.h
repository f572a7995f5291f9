// The two panes of the file-open dialog: the folder tree above the file list,
// a 7-pixel boundary strip between them that the stylus drags, and the three
// view modes. Plain arithmetic; the dialog moves the windows as told.
#pragma once

#include <cstdint>

#include "ClientRect.h"

enum class ViewMode : int32_t {
  Split = 0,     // tree above list, boundary between them
  TreeOnly = 1,  // tree over the whole pane area; list hidden and not refilled
  ListOnly = 2,  // list over the whole pane area; tree hidden
};

constexpr int32_t kInitialSplitterY = 252;
constexpr int32_t kBoundaryStrip = 7;

// A length of the 96-DPI layout at another DPI, rounded to the nearest pixel.
constexpr int32_t ScaleToDpi(int32_t length, int32_t dpi) { return (length * dpi + 48) / 96; }

// Where a view-mode command puts the panes.
struct PanePlacement {
  bool showTree = false;
  bool showList = false;
  ClientRect tree;          // meaningful when showTree
  ClientRect list;          // meaningful when showList
  bool refillList = false;  // leaving TreeOnly: the list missed folder changes
};

class PaneLayout {
 public:
  // Lays out the split panes in client (the dialog's client rectangle),
  // below a band of bandHeight pixels, with the boundary and the strip
  // scaled for the window's DPI.
  void Start(const ClientRect& client, int32_t bandHeight, int32_t dpi = 96);

  // The stylus on the dialog's own surface, at client y. Each returns true
  // when the panes moved (or, for StylusUp, when the dialog is to repaint);
  // outside Split mode they change nothing. The boundary follows the stylus
  // exactly, kept so that neither pane's height goes below zero.
  bool StylusDown(int32_t y);
  bool StylusMove(int32_t y);
  bool StylusUp();

  PanePlacement SetViewMode(ViewMode mode);

  // The whole area below the band, for the single-pane modes.
  ClientRect FullArea() const;

  ViewMode viewMode = ViewMode::Split;
  ClientRect treeRect;
  ClientRect listRect;
  int32_t splitterY = kInitialSplitterY;
  int32_t strip = kBoundaryStrip;
  bool dragging = false;
  int32_t grabOffset = 0;

 private:
  void PlaceBoundary(int32_t y);
};

/*
 * Computes where the tree, the boundary strip and the list lie, without touching a window. Start
 * must run first, since the other methods work from its rectangles. treeRect and listRect keep the
 * split layout during the single-pane modes, so Split can restore it.
 */
#include "PaneLayout.h"

void PaneLayout::Start(const ClientRect& client, int32_t bandHeight, int32_t dpi) {
  splitterY = ScaleToDpi(kInitialSplitterY, dpi);
  strip = ScaleToDpi(kBoundaryStrip, dpi);
  treeRect = client;
  // The row at bandHeight holds the line under the band.
  treeRect.top = bandHeight + 1;
  treeRect.bottom = splitterY;
  listRect = client;
  listRect.top = splitterY + strip;
}

ClientRect PaneLayout::FullArea() const {
  ClientRect area;
  area.left = treeRect.left;
  area.top = treeRect.top;
  area.right = treeRect.left + listRect.width();
  area.bottom = listRect.bottom;
  return area;
}

void PaneLayout::PlaceBoundary(int32_t y) {
  // Neither pane may get a negative height.
  int32_t lowest = listRect.bottom - strip;
  if (y > lowest) y = lowest;
  if (y < treeRect.top) y = treeRect.top;
  splitterY = y;
  treeRect.bottom = splitterY;
  listRect.top = splitterY + strip;
}

bool PaneLayout::StylusDown(int32_t y) {
  if (viewMode != ViewMode::Split) return false;
  dragging = true;
  // The offset keeps the boundary from jumping to the stylus: pressed at 255 with splitterY 252 it
  // is 3, and a move to 300 asks for 297.
  grabOffset = y - splitterY;
  return false;
}

bool PaneLayout::StylusMove(int32_t y) {
  if (viewMode != ViewMode::Split || !dragging) return false;
  PlaceBoundary(y - grabOffset);
  return true;
}

bool PaneLayout::StylusUp() {
  if (viewMode != ViewMode::Split) return false;
  dragging = false;
  return true;
}

PanePlacement PaneLayout::SetViewMode(ViewMode mode) {
  PanePlacement placement;
  switch (mode) {
    case ViewMode::Split:
      placement.showTree = true;
      placement.tree = treeRect;
      placement.showList = true;
      placement.list = listRect;
      break;
    case ViewMode::TreeOnly:
      placement.showTree = true;
      placement.tree = FullArea();
      break;
    case ViewMode::ListOnly:
      placement.showList = true;
      placement.list = FullArea();
      break;
  }
  // This needs the old viewMode, so it must come before the assignment below.
  placement.refillList = viewMode == ViewMode::TreeOnly && mode != ViewMode::TreeOnly;
  viewMode = mode;
  return placement;
}

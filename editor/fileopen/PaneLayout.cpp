#include "PaneLayout.h"

void PaneLayout::Start(const ClientRect& client, int32_t bandHeight, int32_t dpi) {
  m_splitterY = ScaleToDpi(kInitialSplitterY, dpi);
  m_strip = ScaleToDpi(kBoundaryStrip, dpi);
  m_treeRect = client;
  m_treeRect.top = bandHeight + 1;
  m_treeRect.bottom = m_splitterY;
  m_listRect = client;
  m_listRect.top = m_splitterY + m_strip;
}

ClientRect PaneLayout::FullArea() const {
  ClientRect area;
  area.left = m_treeRect.left;
  area.top = m_treeRect.top;
  area.right = m_treeRect.left + m_listRect.width();
  area.bottom = m_listRect.bottom;
  return area;
}

void PaneLayout::PlaceBoundary(int32_t y) {
  // Neither pane may get a negative height.
  int32_t lowest = m_listRect.bottom - m_strip;
  if (y > lowest) y = lowest;
  if (y < m_treeRect.top) y = m_treeRect.top;
  m_splitterY = y;
  m_treeRect.bottom = m_splitterY;
  m_listRect.top = m_splitterY + m_strip;
}

bool PaneLayout::StylusDown(int32_t y) {
  if (m_viewMode != ViewMode::Split) return false;
  m_dragging = true;
  m_grabOffset = y - m_splitterY;
  return false;
}

bool PaneLayout::StylusMove(int32_t y) {
  if (m_viewMode != ViewMode::Split || !m_dragging) return false;
  PlaceBoundary(y - m_grabOffset);
  return true;
}

bool PaneLayout::StylusUp() {
  if (m_viewMode != ViewMode::Split) return false;
  m_dragging = false;
  return true;
}

PanePlacement PaneLayout::SetViewMode(ViewMode mode) {
  PanePlacement placement;
  switch (mode) {
    case ViewMode::Split:
      placement.showTree = true;
      placement.tree = m_treeRect;
      placement.showList = true;
      placement.list = m_listRect;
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
  placement.refillList = m_viewMode == ViewMode::TreeOnly && mode != ViewMode::TreeOnly;
  m_viewMode = mode;
  return placement;
}

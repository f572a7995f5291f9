/*
 * Checks the geometry of a tree pane above a list pane, with a strip between them that can be
 * dragged, as plain arithmetic without windows. Start sets the rectangles, the three stylus calls
 * move the boundary, and SetViewMode returns where the panes go and whether the list must be
 * refilled. The boundary is kept in the layout across view modes, so the tests look at it after
 * drags and mode changes alike.
 */
#include <gtest/gtest.h>

#include "PaneLayout.h"

namespace {

// A client area of 480 by 600 pixels with the 42-pixel band.
PaneLayout Started() {
  PaneLayout layout;
  layout.Start(ClientRect{0, 0, 480, 600}, 42);
  return layout;
}

TEST(PaneLayout, StartsBelowTheBandWithTheBoundaryAt252) {
  PaneLayout layout = Started();
  // Rectangles are left, top, right, bottom. The tree begins one pixel below the 42-pixel band,
  // and the list begins after the 7-pixel strip, at 252 + 7 = 259.
  EXPECT_EQ((ClientRect{0, 43, 480, 252}), layout.treeRect);
  EXPECT_EQ((ClientRect{0, 259, 480, 600}), layout.listRect);
  EXPECT_EQ((ClientRect{0, 43, 480, 600}), layout.FullArea());
}

TEST(PaneLayout, AtAnotherDpiTheBoundaryAndTheStripScaleAndTheListKeepsAZeroHeightAtLeast) {
  struct Case {
    int dpi, splitter, strip;
  };
  // Scaled values are rounded to the nearest pixel with halves going up: the strip is 7 * 120 / 96
  // = 8.75, so 9, and 7 * 144 / 96 = 10.5, so 11.
  const Case cases[] = {{96, 252, 7}, {120, 315, 9}, {144, 378, 11}, {192, 504, 14}};
  for (const Case& c : cases) {
    PaneLayout layout;
    int band = ScaleToDpi(42, c.dpi);
    // The rectangle and the band are passed in already scaled; the boundary and the strip are
    // scaled by Start from the dpi.
    layout.Start(ClientRect{0, 0, ScaleToDpi(480, c.dpi), ScaleToDpi(600, c.dpi)}, band, c.dpi);
    EXPECT_EQ(c.splitter, layout.splitterY) << c.dpi;
    // The one-pixel gap below the band stays one pixel at every dpi.
    EXPECT_EQ((ClientRect{0, band + 1, ScaleToDpi(480, c.dpi), c.splitter}), layout.treeRect)
        << c.dpi;
    EXPECT_EQ(c.splitter + c.strip, layout.listRect.top) << c.dpi;
    layout.StylusDown(c.splitter);
    layout.StylusMove(100000);
    EXPECT_EQ(layout.listRect.bottom, layout.listRect.top) << c.dpi;
  }
}

TEST(PaneLayout, DragMovesTheBoundaryAsFarAsTheStylus) {
  struct Case {
    int down, move, splitterAfter;
  };
  // The new boundary is 252 + move - down, whatever point the drag began at: 252 + 300 - 254 =
  // 298. It is then held between 43, the top of the tree, and 600 - 7 = 593, where the strip
  // touches the bottom.
  const Case cases[] = {
      {20, 30, 262},                      // begun in the title band
      {254, 300, 298},                    // begun on the strip
      {254, 100, 98},   {254, -500, 43},  // the tree keeps a height of zero
      {254, 5000, 593},                   // the list keeps a height of zero
  };
  for (const Case& c : cases) {
    PaneLayout layout = Started();
    layout.StylusDown(c.down);
    EXPECT_TRUE(layout.dragging);
    EXPECT_TRUE(layout.StylusMove(c.move));
    EXPECT_TRUE(layout.StylusUp());
    EXPECT_FALSE(layout.dragging);
    EXPECT_EQ(c.splitterAfter, layout.splitterY) << c.down << " -> " << c.move;
    EXPECT_EQ(c.splitterAfter, layout.treeRect.bottom);
    // The strip keeps its height at both limits too, so the panes never overlap.
    EXPECT_EQ(c.splitterAfter + 7, layout.listRect.top);
    EXPECT_GE(layout.treeRect.height(), 0);
    EXPECT_GE(layout.listRect.height(), 0);
  }
}

TEST(PaneLayout, StylusDoesNothingOutsideSplitMode) {
  for (ViewMode mode : {ViewMode::TreeOnly, ViewMode::ListOnly}) {
    PaneLayout layout = Started();
    layout.SetViewMode(mode);
    EXPECT_FALSE(layout.StylusDown(20));
    EXPECT_FALSE(layout.StylusMove(30));
    EXPECT_FALSE(layout.StylusUp());
    EXPECT_FALSE(layout.dragging);
    // The refused drag leaves the boundary alone, so a later return to split mode would not jump.
    EXPECT_EQ(252, layout.splitterY);
  }
  // A move without a stylus-down moves nothing; the stylus-up still repaints.
  PaneLayout layout = Started();
  EXPECT_FALSE(layout.StylusMove(30));
  EXPECT_TRUE(layout.StylusUp());
  EXPECT_EQ(252, layout.splitterY);
}

TEST(PaneLayout, ViewModeTransitions) {
  struct Case {
    ViewMode from, to;
    bool showTree, showList, refill;
  };
  // A refill is asked for only when the list comes back after TreeOnly. From ListOnly to Split it
  // was on show all along and keeps its rows.
  const Case cases[] = {
      {ViewMode::Split, ViewMode::Split, true, true, false},
      {ViewMode::Split, ViewMode::TreeOnly, true, false, false},
      {ViewMode::Split, ViewMode::ListOnly, false, true, false},
      {ViewMode::TreeOnly, ViewMode::Split, true, true, true},
      {ViewMode::TreeOnly, ViewMode::ListOnly, false, true, true},
      {ViewMode::TreeOnly, ViewMode::TreeOnly, true, false, false},
      {ViewMode::ListOnly, ViewMode::Split, true, true, false},
      {ViewMode::ListOnly, ViewMode::TreeOnly, true, false, false},
  };
  for (const Case& c : cases) {
    PaneLayout layout = Started();
    // Only brings the layout into the starting mode; the placement under test is the one from the
    // next call.
    layout.SetViewMode(c.from);
    PanePlacement p = layout.SetViewMode(c.to);
    SCOPED_TRACE(testing::Message()
                 << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to));
    EXPECT_EQ(c.to, layout.viewMode);
    EXPECT_EQ(c.showTree, p.showTree);
    EXPECT_EQ(c.showList, p.showList);
    EXPECT_EQ(c.refill, p.refillList);
    ClientRect full{0, 43, 480, 600};
    // The rectangle of a hidden pane is not checked, so nothing may be relied on there.
    if (c.to == ViewMode::Split) {
      EXPECT_EQ(layout.treeRect, p.tree);
      EXPECT_EQ(layout.listRect, p.list);
    } else if (c.to == ViewMode::TreeOnly) {
      EXPECT_EQ(full, p.tree);
    } else {
      EXPECT_EQ(full, p.list);
    }
  }
}

TEST(PaneLayout, ReturningToSplitRestoresTheLastBoundary) {
  PaneLayout layout = Started();
  layout.StylusDown(254);
  layout.StylusMove(354);
  layout.StylusUp();
  layout.SetViewMode(ViewMode::ListOnly);
  PanePlacement p = layout.SetViewMode(ViewMode::Split);
  // The drag moved the boundary by 354 - 254 = 100, from 252 to 352, and the time in ListOnly did
  // not reset it. The list follows at 352 + 7 = 359.
  EXPECT_EQ((ClientRect{0, 43, 480, 352}), p.tree);
  EXPECT_EQ((ClientRect{0, 359, 480, 600}), p.list);
}

}  // namespace

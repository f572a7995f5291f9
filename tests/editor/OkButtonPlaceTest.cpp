// Where the item dialog's own OK button goes.
#include <gtest/gtest.h>

#include <vector>

#include "OkButtonPlace.h"

namespace {

// One layout of the dialog and the place expected for OK, which takes Cancel's size.
struct Case {
  const char* what;
  std::vector<ClientRect> others;  // besides Cancel
  ClientRect cancel;
  int width;
  int height;
  ClientRect button;
  int clientHeight;
  bool newRow;
};

// Left of Cancel is tried first, then right, then a new row. With Cancel at 97 to 180 and a gap of
// 5, OK spans 9 to 92. For the new row, the lowest control ends at 182, so OK goes from 187 to 210
// and the client height becomes 215.
TEST(OkButtonPlace, CancelsRowWhenFreeElseARowBelowEverything) {
  const int gap = 5;
  // clang-format off
  const Case cases[] = {
      {"room left of Cancel", {{5, 200, 130, 220}}, {97, 234, 180, 257}, 265, 262,
       {9, 234, 92, 257}, 262, false},
      {"left too narrow: right of Cancel", {}, {40, 234, 123, 257}, 265, 262,
       {128, 234, 211, 257}, 262, false},
      {"a control in the way on the left", {{5, 236, 60, 250}}, {97, 234, 180, 257}, 300, 262,
       {185, 234, 268, 257}, 262, false},
      // Landscape: a list beside Cancel, Cancel at the right edge.
      {"no room in the row: a row below with the layout's margin", {{128, 161, 268, 181}},
       {275, 159, 343, 182}, 348, 187, {275, 187, 343, 210}, 215, true},
      {"a control lower than Cancel sets the row", {{5, 150, 272, 195}}, {275, 159, 343, 182}, 348,
       187, {275, 200, 343, 223}, 228, true},
      {"touching the edge gap is still inside", {}, {60, 100, 110, 120}, 120, 125,
       {5, 100, 55, 120}, 125, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ClientRect> controls = c.others;
    // PlaceOkButton gets Cancel among the controls as well, and the overlap check below then
    // covers it too.
    controls.push_back(c.cancel);
    OkButtonPlace place = PlaceOkButton(controls, c.cancel, c.width, c.height, gap);
    EXPECT_EQ(c.button, place.button) << place.button.left << "," << place.button.top << ","
                                      << place.button.right << "," << place.button.bottom;
    // The dialog grows only in height, and only for a new row.
    EXPECT_EQ(c.width, place.clientWidth);
    EXPECT_EQ(c.clientHeight, place.clientHeight);
    EXPECT_EQ(c.newRow, place.newRow);
    for (const ClientRect& other : controls) EXPECT_FALSE(Overlap(place.button, other));
  }
}

// Right and bottom edges lie outside a rectangle, so neighbours that share an edge don't overlap.
TEST(OkButtonPlace, OverlapNeedsSharedArea) {
  ClientRect a{0, 0, 10, 10};
  EXPECT_TRUE(Overlap(a, ClientRect{9, 9, 20, 20}));
  EXPECT_FALSE(Overlap(a, ClientRect{10, 0, 20, 10}));  // edge to edge
  EXPECT_FALSE(Overlap(a, ClientRect{0, 10, 10, 20}));
  EXPECT_TRUE(Overlap(a, ClientRect{2, 2, 3, 3}));  // inside
}

}  // namespace

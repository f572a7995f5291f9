// The chooser's colours under any colour scheme, and its frame kept on the
// work area.
#include <gtest/gtest.h>

#include "ListColours.h"
#include "WindowFit.h"

namespace {

TEST(ContrastRatio, IsTheLighterOverTheDarkerFrom1To21) {
  EXPECT_NEAR(21.0, ContrastRatio(0x00FFFFFF, 0), 0.01);
  EXPECT_NEAR(21.0, ContrastRatio(0, 0x00FFFFFF), 0.01);
  EXPECT_NEAR(1.0, ContrastRatio(0x00808080, 0x00808080), 0.001);
  // Mid grey on white is just under the readable ratio; the channels weigh
  // differently (green most, blue least).
  EXPECT_LT(ContrastRatio(0x00808080, 0x00FFFFFF), 4.5);
  EXPECT_GT(ContrastRatio(0x00FF0000, 0x00FFFFFF), ContrastRatio(0x0000FF00, 0x00FFFFFF));
}

TEST(ChooserColours, TheSortedColumnKeepsAShadeOnlyWhereItsTextStaysReadable) {
  struct Case {
    const char* scheme;
    ListColours colours;
    uint32_t shade;
  };
  const Case cases[] = {
      {"standard", {0x00FFFFFF, 0x00000000, 0x00D77800}, kSortedCellColour},
      {"black on white", {0x00FFFFFF, 0x00000000, 0x00800080}, kSortedCellColour},
      // White text: the light blue is unreadable; a quarter of the highlight
      // over the black window is not.
      {"white on black", {0x00000000, 0x00FFFFFF, 0x00FFFF00}, 0x00404000},
      {"green on black", {0x00000000, 0x0000FF00, 0x00FF0000}, 0x00400000},
      // A highlight as dark as the window: no shade at all.
      {"white on black, black highlight", {0x00000000, 0x00FFFFFF, 0x00000000}, 0x00000000},
      // Mid grey text: neither shade keeps the contrast.
      {"grey on white", {0x00FFFFFF, 0x00808080, 0x00FF0000}, 0x00FFFFFF},
  };
  for (const Case& c : cases) {
    uint32_t shade = SortedColumnShade(c.colours);
    EXPECT_EQ(c.shade, shade) << c.scheme;
    EXPECT_TRUE(shade == c.colours.window || ContrastRatio(shade, c.colours.text) >= 4.5)
        << c.scheme;
    SortKey bySize{SortColumn::Size, true};
    EXPECT_EQ(shade, CellBackground(bySize, 1, c.colours)) << c.scheme;
    EXPECT_EQ(c.colours.window, CellBackground(bySize, 0, c.colours)) << c.scheme;
    EXPECT_EQ(c.colours.window, CellBackground(bySize, 2, c.colours)) << c.scheme;
  }
}

TEST(ChooserColours, TheTitleIsDarkBlueOnlyOnAFaceItStandsOutFrom) {
  EXPECT_EQ(kTitleColour, TitleColour(0x00F0F0F0, 0));
  EXPECT_EQ(kTitleColour, TitleColour(0x00FFFFFF, 0));
  EXPECT_EQ(0x00FFFFFFu, TitleColour(0x00000000, 0x00FFFFFF));
  EXPECT_EQ(0x0000FFFFu, TitleColour(0x00800000, 0x0000FFFF));
}

TEST(FitInside, AFrameStaysWithinTheWorkAreaAndShrinksOnlyWhereItIsLarger) {
  const ClientRect work = {0, 0, 1280, 984};  // a 1024-pixel screen less a 40-pixel bar
  struct Case {
    const char* what;
    ClientRect frame;
    ClientRect fitted;
  };
  const Case cases[] = {
      {"inside already", {10, 20, 730, 1000 - 40}, {10, 20, 730, 960}},
      {"taller than the work area", {0, 0, 726, 1000}, {0, 0, 726, 984}},
      {"running under the bar", {100, 50, 826, 1040}, {100, 0, 826, 984}},
      {"off the right and top", {1000, -30, 1726, 500}, {554, 0, 1280, 530}},
      {"off the left", {-50, 10, 400, 300}, {0, 10, 450, 300}},
      {"larger both ways", {-10, -10, 2000, 2000}, {0, 0, 1280, 984}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fitted, FitInside(c.frame, work)) << c.what;
  // A work area that does not start at the origin (a second monitor, a bar
  // at the top).
  EXPECT_EQ((ClientRect{1300, 40, 2026, 1024}),
            FitInside({1300, 0, 2026, 1000}, {1280, 40, 2560, 1024}));
}

}  // namespace

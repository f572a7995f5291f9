/*
 * Tries the spots left and right of Cancel in turn and falls back to a row of its own under the
 * lowest control.
 */
#include "OkButtonPlace.h"

#include <algorithm>

bool Overlap(const ClientRect& a, const ClientRect& b) {
  // The comparisons are strict, so rectangles that merely share an edge do not overlap.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

namespace {

bool Free(const ClientRect& r, const std::vector<ClientRect>& controls, int width, int height,
          int gap) {
  // The gap is demanded only at the left and right edges; vertically the button just has to lie
  // inside.
  if (r.left < gap || r.right > width - gap || r.top < 0 || r.bottom > height) return false;
  return std::none_of(controls.begin(), controls.end(),
                      [&](const ClientRect& c) { return Overlap(r, c); });
}

ClientRect Shifted(const ClientRect& r, int left) {
  return ClientRect{left, r.top, left + r.width(), r.bottom};
}

}  // namespace

OkButtonPlace PlaceOkButton(const std::vector<ClientRect>& controls, const ClientRect& cancel,
                            int width, int height, int gap) {
  // OK before Cancel, as dialogs usually have them; else after it.
  for (ClientRect candidate :
       {Shifted(cancel, cancel.left - gap - cancel.width()), Shifted(cancel, cancel.right + gap)}) {
    if (Free(candidate, controls, width, height, gap))
      return OkButtonPlace{candidate, width, height, false};
  }
  int lowest = cancel.bottom;
  for (const ClientRect& c : controls) lowest = std::max(lowest, c.bottom);
  // Below everything, under Cancel, with the layout's own bottom margin.
  int top = lowest + gap;
  ClientRect button{cancel.left, top, cancel.right, top + cancel.height()};
  // With height 200, lowest 180, gap 7 and a Cancel 23 high, the button spans 187 to 210; the old
  // margin of 20 is kept, so the height becomes 230.
  int margin = std::max(gap, height - lowest);
  return OkButtonPlace{button, width, std::max(height, button.bottom + margin), true};
}

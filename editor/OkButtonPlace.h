// Where the item dialog's own OK button goes on a platform whose dialog frame
// has no Done button: in the Cancel button's row where that row has room for
// a button of Cancel's size, otherwise in a new row below every control, the
// dialog growing by that row. Plain geometry in the dialog's client pixels.
#pragma once

#include <vector>

#include "ClientRect.h"

bool Overlap(const ClientRect& a, const ClientRect& b);

struct OkButtonPlace {
  ClientRect button;
  int clientWidth = 0;  // the client size the layout needs with the button
  int clientHeight = 0;
  bool newRow = false;
};

// controls: every control of the layout (Cancel among them); width and
// height: the layout's client size; gap: the space kept between buttons and
// from the edges.
OkButtonPlace PlaceOkButton(const std::vector<ClientRect>& controls, const ClientRect& cancel,
                            int width, int height, int gap);

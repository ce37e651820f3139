// SPDX-License-Identifier: MIT
#include "platform/controls/graphic_control.h"

#include "platform/controls/win_control.h"

void TGraphicControl::Invalidate() {
  if (Parent()) Parent()->InvalidateRect(BoundsRect());
}

void TGraphicControl::BoundsChanged(const TRect& old) {
  // Both rectangles: what lay beneath the old one must show again.
  if (Parent()) {
    Parent()->InvalidateRect(old);
    Parent()->InvalidateRect(BoundsRect());
  }
}

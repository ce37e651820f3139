// SPDX-License-Identifier: MIT
#include "platform/controls/graphic_control.h"

#include "platform/controls/win_control.h"

namespace {

TGraphicControl::TextChangeListener textChangeListener = nullptr;

}  // namespace

void TGraphicControl::SetTextChangeListener(TextChangeListener listener) {
  textChangeListener = listener;
}

void TGraphicControl::TextChanged() noexcept {
  if (textChangeListener) textChangeListener(*this);
}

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

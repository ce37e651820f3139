// SPDX-License-Identifier: MIT
#include "platform/forms/scroll_layout.h"

ScrollLayout DecideScrollBars(int width, int height, int horizontalExtent, int verticalExtent,
                              int barWidth, int barHeight) {
  ScrollLayout layout{false, false, width, height};
  // Two rounds settle it: a bar can only make the other one necessary, never
  // take it away again.
  for (int round = 0; round < 2; ++round) {
    layout.horizontal = layout.clientWidth < horizontalExtent;
    layout.vertical = layout.clientHeight < verticalExtent;
    layout.clientWidth = width - (layout.vertical ? barWidth : 0);
    layout.clientHeight = height - (layout.horizontal ? barHeight : 0);
  }
  return layout;
}

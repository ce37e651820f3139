// SPDX-License-Identifier: MIT
// Which scroll bars a client area needs: a bar is shown while the client area
// is smaller than the controls' extent in its direction. Each bar takes room
// from the other direction, so one bar can bring the other along.
#pragma once

struct ScrollLayout {
  bool horizontal = false;
  bool vertical = false;
  // The client area left beside the bars.
  int clientWidth = 0;
  int clientHeight = 0;
};

// `width` × `height` is the room without bars; `barWidth` the width of a
// vertical bar, `barHeight` the height of a horizontal one.
ScrollLayout DecideScrollBars(int width, int height, int horizontalExtent, int verticalExtent,
                              int barWidth, int barHeight);

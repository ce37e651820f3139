// SPDX-License-Identifier: MIT
// The scale a Wayland compositor shows a screen's windows at, read from the
// compositor itself. Qt 6.4 tells only the whole buffer scale it renders at
// (its device pixel ratio) and the output's logical size, while a compositor
// may scale an output by 1.5: it then shows a buffer drawn at twice the
// logical size at one and a half times it. The output's current mode, in its
// own pixels, over its logical size is the scale it is shown at.
#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/pixel_scale.h"

class QScreen;

// What the compositor tells of one output.
struct WaylandOutput {
  std::uint32_t globalName = 0;  // the registry's number for it
  std::string name;              // from wl_output version 4 on, empty before
  QSize mode;                    // the current mode, as the output scans it out
  std::int32_t transform = 0;    // how the output turns or flips that mode
  std::int32_t bufferScale = 1;  // the whole scale it asks clients to draw at
};

// The outputs of the compositor at WAYLAND_DISPLAY, over a connection of our
// own; none when it cannot be reached.
std::vector<WaylandOutput> ReadWaylandOutputs();

// Of `outputs`, the one Qt calls `screenName`, and its scale over the logical
// size Qt gives it. Qt names a screen by wl_output's name where
// xdg-output tells it, and "Screen<registry number>" otherwise; a
// compositor with one output needs no name. The whole device pixel ratio
// when no output is surely the one, or when its buffer scale is not the one
// Qt draws at.
PixelScale OutputScaleOf(const std::vector<WaylandOutput>& outputs, const QString& screenName,
                         QSize logicalSize, int devicePixelRatio);

// Both, for a screen of the wayland platform.
PixelScale WaylandOutputScale(const QScreen& screen);

// SPDX-License-Identifier: MIT
// TScreen: what the program needs to know of the display: its logical
// resolution, the work area of the primary display, its colour depth and how
// many output pixels a window pixel covers on it. Tests put their own values
// in through a ScreenMetrics provider.
#pragma once

#include "platform/graphics/pixel_scale.h"
#include "platform/graphics/rect.h"

class ScreenMetrics {
 public:
  virtual ~ScreenMetrics() = default;
  virtual int PixelsPerInch() const = 0;
  virtual TRect WorkArea() const = 0;
  virtual int BitsPerPixel() const = 0;
  // One wherever a window pixel is an output pixel, as on X11.
  virtual PixelScale OutputScale() const { return {}; }
};

class TScreen {
 public:
  int PixelsPerInch() const { return Metrics().PixelsPerInch(); }
  TRect WorkAreaRect() const { return Metrics().WorkArea(); }
  int BitsPerPixel() const { return Metrics().BitsPerPixel(); }
  // Output pixels per window pixel: a native Wayland output's scale, which
  // may be fractional; one elsewhere. The resolution and the work area are
  // in window pixels.
  PixelScale OutputScale() const { return Metrics().OutputScale(); }

  // Test seam: nullptr brings back the real display.
  static void SetMetrics(const ScreenMetrics* metrics);

  // Makes one window pixel one device pixel. Call before the Qt application
  // object exists; Qt decides its scaling once, when it is created.
  static void KeepPlatformFromScaling();

 private:
  static const ScreenMetrics& Metrics();
};

extern TScreen* Screen;

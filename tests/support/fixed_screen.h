// SPDX-License-Identifier: MIT
// A screen of the test's choosing behind TScreen: resolution, work area,
// colour depth and output scale (one, as on X11, unless set), installed for
// the fixed screen's lifetime.
#pragma once

#include "platform/graphics/screen.h"

class FixedScreen final : public ScreenMetrics {
 public:
  FixedScreen(int pixelsPerInch, TRect workArea, int bitsPerPixel = 24)
      : pixelsPerInch_(pixelsPerInch), workArea_(workArea), bitsPerPixel_(bitsPerPixel) {
    TScreen::SetMetrics(this);
  }
  ~FixedScreen() override { TScreen::SetMetrics(nullptr); }
  FixedScreen(const FixedScreen&) = delete;
  FixedScreen& operator=(const FixedScreen&) = delete;

  int PixelsPerInch() const override { return pixelsPerInch_; }
  TRect WorkArea() const override { return workArea_; }
  int BitsPerPixel() const override { return bitsPerPixel_; }
  PixelScale OutputScale() const override { return outputScale_; }

  void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
  void SetWorkArea(TRect workArea) { workArea_ = workArea; }
  void SetBitsPerPixel(int bitsPerPixel) { bitsPerPixel_ = bitsPerPixel; }
  void SetOutputScale(PixelScale outputScale) { outputScale_ = outputScale; }

 private:
  int pixelsPerInch_;
  TRect workArea_;
  int bitsPerPixel_;
  PixelScale outputScale_;
};

// SPDX-License-Identifier: MIT
#include "platform/forms/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

class QtScreenMetrics final : public ScreenMetrics {
 public:
  int PixelsPerInch() const override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
  }
  TRect WorkArea() const override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect area = screen->availableGeometry();
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
  }
  int BitsPerPixel() const override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
  }
};

const ScreenMetrics* overrideMetrics = nullptr;
TScreen theScreen;

}  // namespace

TScreen* Screen = &theScreen;

void TScreen::SetMetrics(const ScreenMetrics* metrics) { overrideMetrics = metrics; }

const ScreenMetrics& TScreen::Metrics() {
  static QtScreenMetrics real;
  return overrideMetrics ? *overrideMetrics : real;
}

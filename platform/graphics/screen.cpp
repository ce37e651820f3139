// SPDX-License-Identifier: MIT
#include "platform/graphics/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>
#include <cmath>

#include "platform/graphics/wayland_output_scale.h"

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
  PixelScale OutputScale() const override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return {};
    return WaylandOutputScale(*screen);
  }
};

const ScreenMetrics* overrideMetrics = nullptr;
TScreen theScreen;

}  // namespace

TScreen* Screen = &theScreen;

void TScreen::KeepPlatformFromScaling() {
  // Our layout is in device pixels and is converted to the screen's
  // resolution once, by the form's own rule. Qt would otherwise turn a
  // desktop's 120 dots per inch into a device pixel ratio of 1.25 and scale
  // the converted layout a second time; so Qt's scale factor stays 1 and the
  // resolution reaches us as the screen's logical dots per inch. A Wayland
  // compositor scales windows all the same: there the form converts its
  // layout for the output's scale itself (TScreen::OutputScale).
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_USE_PHYSICAL_DPI"}) {
    qunsetenv(name);
  }
}

void TScreen::SetMetrics(const ScreenMetrics* metrics) { overrideMetrics = metrics; }

const ScreenMetrics& TScreen::Metrics() {
  static QtScreenMetrics real;
  return overrideMetrics ? *overrideMetrics : real;
}

// SPDX-License-Identifier: MIT
#include "platform/forms/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "platform/forms/screen.h"
#include "platform/shell/guarded_call.h"

namespace {

QRect ToQRect(const TRect& rect) { return {rect.Left, rect.Top, rect.Width(), rect.Height()}; }

}  // namespace

WorkAreaPlacement::WorkAreaPlacement(QWidget& window) : QObject(&window), window_(window) {
  WatchScreen(QGuiApplication::primaryScreen());
  connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
    WatchScreen(screen);
    Schedule();
  });
}

void WorkAreaPlacement::WatchScreen(QScreen* screen) {
  disconnect(screenConnection_);
  if (!screen) return;
  screenConnection_ =
      connect(screen, &QScreen::availableGeometryChanged, this, [this] { Schedule(); });
}

void WorkAreaPlacement::PlaceNow() {
  if (window_.isMinimized()) return;
  const QRect area = ToQRect(Screen->WorkAreaRect());
  if (area.isEmpty()) return;
  const QRect frame = window_.frameGeometry();
  if (frame == area) return;
  // The frame's thickness on each side, as the window manager reports it.
  const QRect inside = window_.geometry();
  const QMargins frameMargins(inside.left() - frame.left(), inside.top() - frame.top(),
                              frame.right() - inside.right(), frame.bottom() - inside.bottom());
  window_.setGeometry(area.marginsRemoved(frameMargins));
}

void WorkAreaPlacement::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    CallGuarded([this] { PlaceNow(); });
  });
}

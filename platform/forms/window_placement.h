// SPDX-License-Identifier: MIT
// WorkAreaPlacement: keeps a top-level window's frame, decorations included,
// exactly on the work area of the primary screen (the screen less its docked
// panels) whenever the window is not minimised, in the maximised and the
// normal state alike. It places the window again after every change of size,
// position or state and whenever the work area changes; a minimised window is
// left alone until it comes back.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QRect>

class QScreen;
class QWidget;

class WorkAreaPlacement final : public QObject {
 public:
  explicit WorkAreaPlacement(QWidget& window);

  // Puts the window on the work area now. Before the window is first shown
  // its frame is not known yet, so the inside is placed there.
  void PlaceNow();

  // Places the window once the events at hand have been handled: a window
  // manager that moves or resizes a window sends several notifications for
  // one change, and the window should answer them with a single request.
  void Schedule();

 private:
  void WatchScreen(QScreen* screen);

  QWidget& window_;
  bool scheduled_ = false;
  QMetaObject::Connection screenConnection_;
};

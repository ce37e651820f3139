// SPDX-License-Identifier: MIT
// WorkAreaPlacement: keeps a top-level window's frame, decorations included,
// exactly on the work area of the primary screen (the screen less its docked
// panels) whenever the window is not minimised. A maximised window is the
// window manager's to keep there; a normal one is placed again after every
// change of size, position, state or frame and whenever the work area
// changes, so that a window the user moves or resizes comes back. A
// minimised window is left alone until it comes back.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMetaObject>
#include <QObject>
#include <QRect>
#include <cstdint>

class QScreen;
class QWidget;

class WorkAreaPlacement final : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit WorkAreaPlacement(QWidget& window);
  ~WorkAreaPlacement() override;

  // Puts the window on the work area now. Before the window is first shown
  // its frame is not known yet, so the inside is placed there.
  void PlaceNow();

  // Places the window once the events at hand have been handled: a window
  // manager that moves or resizes a window sends several notifications for
  // one change, and the window should answer them with a single request.
  void Schedule();

 protected:
  // The window manager tells the frame's thickness through a property of the
  // window, and changes it with the state (a maximised window has no side
  // borders); Qt reports no event for it, so the placement watches for it.
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void WatchScreen(QScreen* screen);
  std::uint32_t frameExtentsAtom_ = 0;

  QWidget& window_;
  bool scheduled_ = false;
  QMetaObject::Connection screenConnection_;
};

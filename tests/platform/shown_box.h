// SPDX-License-Identifier: MIT
// Drives the real, modal error box from inside its own event loop: waits
// until the box is on screen, hands it to the test, and closes it by force
// if the test's way of closing it failed, so that the test fails instead of
// hanging.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <functional>

// Runs OPEN, which shows the box and returns once it is closed; ON_SHOWN is
// called once, with the box exposed, and should close it. Returns whether
// the box closed by itself within the time.
inline bool ShowBox(const std::function<void()>& open,
                    const std::function<void(QMessageBox&)>& onShown, int milliseconds = 5000) {
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
      return;
    poll.stop();
    onShown(*box);
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    if (auto* modal = QApplication::activeModalWidget()) modal->hide();
  });
  poll.start();
  watchdog.start(milliseconds);
  open();
  return watchdog.isActive();
}

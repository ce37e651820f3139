// SPDX-License-Identifier: MIT
// The yardstick for start-up: what any Qt Widgets program pays to put up a
// maximised window with a caption. Built with the same flags as dorvelik.
#include <QApplication>
#include <QWidget>

#include "platform/shell/session_end.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // SIGTERM ends it through its event loop, as it ends dorvelik, so that
  // every program under measurement finishes the same way (callgrind writes
  // its counts on a normal exit).
  WatchForSessionEnd([] { QCoreApplication::exit(0); });
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.showMaximized();
  return application.exec();
}

// SPDX-License-Identifier: MIT
// The yardstick for start-up: what any Qt Widgets program pays to put up a
// maximised window with a caption. Built with the same flags as dorvelik.
#include <QApplication>
#include <QWidget>

#include "quit_on_sigterm.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QuitOnSigterm(application);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.showMaximized();
  return application.exec();
}

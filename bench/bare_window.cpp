// SPDX-License-Identifier: MIT
// The yardstick for start-up: what any Qt Widgets program pays to put up a
// maximised window with a caption. Built with the same flags as dorvelik.
// SIGTERM ends it cleanly through the event loop, as it ends dorvelik, so
// that both runs finish the same way (callgrind writes its counts on a
// normal exit).
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>

namespace {

int signalPipe[2] = {-1, -1};

extern "C" void OnTerminate(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = write(signalPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application,
                     [] { QCoreApplication::exit(0); });
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
  }
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.showMaximized();
  return application.exec();
}

// SPDX-License-Identifier: MIT
#include "quit_on_sigterm.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>

namespace {

// Both ends stay -1 until socketpair fills them: the notifier watches end 0 and the signal handler
// writes to end 1.
int signalPipe[2] = {-1, -1};

// Only writes one byte, a call allowed inside a signal handler; the event loop then sees end 0
// readable and exits outside the handler.
extern "C" void OnTerminate(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = write(signalPipe[1], &byte, 1);
}

}  // namespace

void QuitOnSigterm(QApplication& application) {
  // If the pair cannot be made, no handler is installed and SIGTERM keeps its default action.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
  QObject::connect(notifier, &QSocketNotifier::activated, &application,
                   [] { QCoreApplication::exit(0); });
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
}

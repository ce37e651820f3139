// SPDX-License-Identifier: MIT
// The second yardstick for start-up: the bare window plus what any window
// with text pays for its fonts. One of dorvelik's embedded faces is read from
// its resource into the font database the way the program reads its faces,
// and one line is shown in it. Built with the same flags as dorvelik.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QResource>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/shell/session_end.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // SIGTERM ends it through its event loop, as it ends dorvelik, so that
  // every program under measurement finishes the same way (callgrind writes
  // its counts on a normal exit).
  WatchForSessionEnd([] { QCoreApplication::exit(0); });
  const int id = QFontDatabase::addApplicationFontFromData(
      QResource(QStringLiteral(":/fonts/faces/ComicRelief-Bold.ttf")).uncompressedData());
  QWidget window;
  window.setWindowTitle(QStringLiteral("Text window"));
  auto* layout = new QVBoxLayout(&window);
  auto* line = new QLabel(QStringLiteral("7 × 8 = ?"), &window);
  QFont font(id >= 0 ? QFontDatabase::applicationFontFamilies(id).value(0) : QString());
  font.setBold(true);
  font.setPixelSize(32);
  line->setFont(font);
  layout->addWidget(line);
  layout->addStretch();
  window.showMaximized();
  return application.exec();
}

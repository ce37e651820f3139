// SPDX-License-Identifier: MIT
// GoogleTest entry point with a QGuiApplication, which QIcon and QPixmap need.
// Falls back to the offscreen platform so the tests run without a display,
// including when CTest lists them at build time.
#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

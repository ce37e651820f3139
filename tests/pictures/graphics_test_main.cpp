// SPDX-License-Identifier: MIT
// Entry point of the tests that need the graphics room and nothing above it:
// a GUI application for Qt's painting, and the JPEG picture kind registered
// for the display, as the program does before it reads a window.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtGlobal>

#include "platform/graphics/pictures/jpeg_image.h"
#include "platform/graphics/screen.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  static int qtArgc = 1;  // Qt keeps a reference for the application's life
  QGuiApplication application(qtArgc, argv);
  RegisterJPEGImage(Screen->BitsPerPixel());
  return RUN_ALL_TESTS();
}

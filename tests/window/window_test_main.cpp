// SPDX-License-Identifier: MIT
// Test entry point: one application object for the whole run, as in the
// program, with the embedded look-alike faces installed before the first
// window measures a text. They are installed once per process and do not
// survive a second application object, so the tests share this one; each
// builds its own window (see the fixture). The JPEG picture kind is
// registered before any window is read, as in the program.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/graphics/fonts/font_substitutes.h"
#include "platform/graphics/pictures/jpeg_image.h"
#include "platform/graphics/screen.h"
#include "platform/shell/application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", WINDOW_TEST_PLATFORM);
  ::testing::InitGoogleTest(&argc, argv);
  static int qtArgc = 1;  // Qt keeps a reference for the application's life
  TApplication application(qtArgc, argv);
  InstallFontSubstitutes();
  RegisterJPEGImage(Screen->BitsPerPixel());
  return RUN_ALL_TESTS();
}

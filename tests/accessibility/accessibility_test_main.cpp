// SPDX-License-Identifier: MIT
// Entry point of the accessibility tests: one application object with our
// interfaces installed, as the program has them, for every test. Runs
// headless on Qt's offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "platform/accessibility/accessibility.h"
#include "platform/shell/application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  TApplication application(argc, argv);
  InstallAccessibility();
  return RUN_ALL_TESTS();
}

// SPDX-License-Identifier: MIT
// The program tells Qt the application id as its desktop entry's name, which
// is what a Wayland compositor or a portal matches against the installed
// entry; without the embedded id it would fall back to the title, and the
// desktop would know the window by a name that no installed entry has.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/shell/application.h"

TEST(DesktopFileName, IsTheApplicationId) {
  static char name[] = "dorvelik";
  static char* argv[] = {name, nullptr};
  static int argc = 1;
  const TApplication application(argc, argv);
  EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), DORVELIK_APP_ID);
}

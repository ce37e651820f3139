// SPDX-License-Identifier: MIT
// The application title from the executable's path: file name, cut at its
// first ".", everything after the first character in lower case.
#include "platform/shell/app_title.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "shell_fixture.h"

namespace {

struct TitleCase {
  const char* path;
  const char* title;
};

const TitleCase kTitleCases[] = {
    {"ABC.EXE", "Abc"},
    {"abc.exe", "abc"},
    {"x.y.exe", "x"},
    {"x..y", "x"},
    {"a.", "a"},
    // No "." at all: the whole name.
    {"DORVELIK", "Dorvelik"},
    {"dOrVeLiK", "dorvelik"},
    {"A", "A"},
    {"Q1W2_X-Y", "Q1w2_x-y"},
    {"Name With Spaces.exe", "Name with spaces"},
    // Directories go first, so a "." in them cuts nothing.
    {"/usr/bin/dorvelik", "dorvelik"},
    {"/usr/local/bin/ABC.EXE", "Abc"},
    {"/opt/My.Apps/Dorvelik", "Dorvelik"},
    {"/home/pupil/Games.d/DORVELIK.AppImage", "Dorvelik"},
    {"relative/dir/X.Y.EXE", "X"},
    // Case is Unicode, not bytes: Cyrillic and Latin-1 letters are lowered
    // too, and the first letter stays as it is.
    {"ДОРВЕЛИК.exe", "Дорвелик"},
    {"/usr/bin/дорвелик", "дорвелик"},
    {"дОРВЕЛИК", "дорвелик"},
    {"ÄRGER.bin", "Ärger"},
    // A first character outside the basic plane must stay whole.
    {"\U0001D400BC", "\U0001D400bc"},
    // Nothing left before the first ".": an empty title.
    {"", ""},
    {".", ""},
    {".hidden", ""},
    {"/usr/bin/.Dorvelik", ""},
    {"/usr/bin/", ""},
    {"/", ""},
};

TEST(ApplicationTitle, FollowsTheFileNameRule) {
  for (const auto& c : kTitleCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ApplicationTitleFromPath(c.path), c.title);
  }
}

// The application object takes its title from the running binary; a program
// that names no desktop entry of its own is known to the desktop by it too.
TEST_F(ShellTest, ApplicationTakesItsTitleFromTheRunningExecutable) {
  EXPECT_EQ(Application->Title(), kTestTitle);
  EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), kTestTitle);
}

}  // namespace

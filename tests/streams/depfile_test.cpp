// SPDX-License-Identifier: MIT
// The dependency rule the packer leaves for the build tool. A path the tool
// splits or reads otherwise than meant is a picture whose change no longer
// packs the description again, so every character the rule syntax gives a
// meaning gets a row.
#include "tools/formpack/depfile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/exceptions.h"

namespace {

struct WordCase {
  const char* what;
  std::string path;
  std::string word;
};

TEST(DepfileTest, PathsBecomeOneWordEach) {
  const WordCase cases[] = {
      {"plain", "/src/window/Unit1.form", "/src/window/Unit1.form"},
      {"relative with dots", "../assets/banner.jpg", "../assets/banner.jpg"},
      {"Cyrillic", "/src/картинки/фон.jpg", "/src/картинки/фон.jpg"},
      {"blank", "/src/my pictures/banner.jpg", "/src/my\\ pictures/banner.jpg"},
      {"two blanks", "/a  b", "/a\\ \\ b"},
      {"tab", "/a\tb", "/a\\\tb"},
      {"hash", "/src/#1.jpg", "/src/\\#1.jpg"},
      {"dollar", "/src/$HOME.jpg", "/src/$$HOME.jpg"},
      {"backslash alone", "/a\\b", "/a\\b"},
      {"backslash at the end", "/a\\", "/a\\"},
      {"backslash before a blank", "/a\\ b", "/a\\\\\\ b"},
      {"two backslashes before a blank", "/a\\\\ b", "/a\\\\\\\\\\ b"},
      {"backslash before a hash", "/a\\#", "/a\\\\#"},
  };
  for (const WordCase& c : cases) EXPECT_EQ(DepfileWord(c.path), c.word) << c.what;
}

TEST(DepfileTest, ALineBreakCannotBeNamed) {
  for (const char* path : {"/a\nb", "/a\rb"}) {
    try {
      DepfileWord(path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const EStreamError& error) {
      EXPECT_EQ(error.Message(), "cannot name " + std::string(path) +
                                     " in a dependency file: it holds a line break");
    }
  }
  EXPECT_THROW(DepfileText("/out", {"/in", "/a\nb"}), EStreamError);
}

TEST(DepfileTest, OneRuleTargetFirst) {
  EXPECT_EQ(
      DepfileText("/build/forms/TForm1", {"/src/window/Unit1.form", "/src/my pictures/banner.jpg"}),
      "/build/forms/TForm1: /src/window/Unit1.form /src/my\\ pictures/banner.jpg\n");
  EXPECT_EQ(DepfileText("/build/my forms/T", {}), "/build/my\\ forms/T:\n");
}

}  // namespace

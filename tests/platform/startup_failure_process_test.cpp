// SPDX-License-Identifier: MIT
// Start-up end to end, in a child process: a main form that fails while being
// built gives the "Application Error" box and exit code 1, and is never
// shown; a normal close gives exit code 0.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "shell_fixture.h"

namespace {

struct ChildRun {
  bool finished = false;
  int exitCode = -1;
  QProcess::ExitStatus status = QProcess::CrashExit;
  std::multimap<std::string, std::string> values;
  std::string errors;

  std::vector<std::string> All(const std::string& key) const {
    std::vector<std::string> found;
    const auto [from, to] = values.equal_range(key);
    for (auto it = from; it != to; ++it) found.push_back(it->second);
    return found;
  }
  std::string One(const std::string& key) const {
    const auto found = All(key);
    return found.size() == 1 ? found.front() : "<" + std::to_string(found.size()) + " values>";
  }
};

std::string Unescaped(const std::string& value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char next = value[++i];
      text += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    } else {
      text += value[i];
    }
  }
  return text;
}

ChildRun RunChild(const QString& mode, const QString& platform = "offscreen") {
  QProcess child;
  auto environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", platform);
  child.setProcessEnvironment(environment);
  child.start(QStringLiteral(STARTUP_CHILD), {mode});
  ChildRun run;
  run.finished = child.waitForFinished(30000);
  if (!run.finished) child.kill();
  run.exitCode = child.exitCode();
  run.status = child.exitStatus();
  run.errors = child.readAllStandardError().toStdString();
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    const auto equals = line.indexOf('=');
    if (equals < 0) continue;
    run.values.emplace(line.left(equals).toStdString(),
                       Unescaped(line.mid(equals + 1).toStdString()));
  }
  return run;
}

// QProcess wants an application object; the fixture provides one.
using StartupProcessTest = ShellTest;

TEST_F(StartupProcessTest, FormFailingWhileBuiltGivesApplicationErrorAndExitOne) {
  const ChildRun run = RunChild("broken-form");
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.status, QProcess::NormalExit) << run.errors;
  EXPECT_EQ(run.exitCode, 1) << run.errors;

  ASSERT_EQ(run.All("box.caption").size(), 1u) << "exactly one box";
  EXPECT_EQ(run.One("box.caption"), "Application Error");
  const std::string text = run.One("box.text");
  EXPECT_TRUE(std::regex_match(
      text, std::regex("Exception EReadError in module platform_startup_child at [0-9A-F]{8}\\.\r\n"
                       "Error reading Form1\\.Caption: Stream read error\\.\r\n")))
      << testing::PrintToString(text);
  EXPECT_EQ(run.One("box.icon"), "error");
  EXPECT_EQ(run.One("box.buttons"), "OK");

  // The form's reference was set while it was built, and reset before the box.
  EXPECT_EQ(run.One("after.reference_during_build"), "set");
  EXPECT_EQ(run.One("box.form_reference"), "null");
  EXPECT_EQ(run.One("after.form_reference"), "null");

  // The main window never appeared and the loop never ran.
  EXPECT_EQ(run.One("box.visible_windows"), "0");
  EXPECT_EQ(run.One("after.windows_shown"), "0");
  EXPECT_EQ(run.One("after.run_reached"), "0");
  // A failed start-up takes the picture kind down too.
  EXPECT_EQ(run.One("after.jpeg_registered"), "0");
}

TEST_F(StartupProcessTest, NormalCloseGivesExitZeroAndNoBox) {
  const ChildRun run = RunChild("close");
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.status, QProcess::NormalExit) << run.errors;
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.All("box.caption").empty());
  EXPECT_EQ(run.One("after.run_reached"), "1");
  EXPECT_EQ(run.One("after.windows_shown"), "1");
  // The JPEG picture kind is known from before the window until the end.
  EXPECT_EQ(run.One("body.jpeg_registered"), "1");
  EXPECT_EQ(run.One("after.jpeg_registered"), "0");
}

// Without a display there is no box to show: the same text goes to standard
// error and the process still ends with 1.
TEST_F(StartupProcessTest, NoDisplayGivesTheFailureTextOnStandardErrorAndExitOne) {
  const ChildRun run = RunChild("close", "no-such-platform");
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.status, QProcess::NormalExit) << run.errors;
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  EXPECT_TRUE(std::regex_search(
      run.errors,
      std::regex(
          "Exception EPlatformError in module platform_startup_child at [0-9A-F]{8}\\.\r\n")))
      << run.errors;
  EXPECT_TRUE(run.errors.ends_with(".\r\n")) << testing::PrintToString(run.errors);
  EXPECT_TRUE(run.All("box.caption").empty());
  EXPECT_TRUE(run.All("after.run_reached").empty()) << "the body must not run";
}

}  // namespace

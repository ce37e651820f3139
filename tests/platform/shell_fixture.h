// SPDX-License-Identifier: MIT
// Shared pieces of the shell tests: a fresh application object per test, a
// presenter that records message boxes instead of showing them, and a wait
// that keeps the event loop turning.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../support/loop_helpers.h"
#include "platform/forms/form.h"
#include "platform/shell/application.h"
#include "platform/shell/error_box.h"

// The test binary is called "PlatformShell.Tests", so the title rule gives this.
inline constexpr const char* kTestTitle = "Platformshell";
inline constexpr const char* kTestModule = "PlatformShell.Tests";

class RecordingPresenter final : public MessageBoxPresenter {
 public:
  void Show(const MessageBoxRequest& request) override { requests.push_back(request); }
  std::vector<MessageBoxRequest> requests;
};

// Each test gets its own application object: the loop's terminated flag and
// the main form are one-way, so sharing one would couple the tests.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = std::make_unique<TApplication>(argc_, argv_);
    ASSERT_EQ(Application, application_.get());
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    application_.reset();
  }

  void RecordBoxes() { SetMessageBoxPresenter(&recorder_); }

  RecordingPresenter recorder_;

 private:
  char arg0_[20] = "PlatformShell.Tests";
  char* argv_[2] = {arg0_, nullptr};
  int argc_ = 1;
  std::unique_ptr<TApplication> application_;
};

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << testing::PrintToString(text.toStdString());
}

// The form's native top-level window.
inline QWidget* NativeWindow(const TForm& form) { return form.Widget(); }

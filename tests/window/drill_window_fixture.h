// SPDX-License-Identifier: MIT
// Shared pieces of the window tests: a fresh drill window per test, built the
// way the program builds it, on the one application object of the test run
// (see the entry point); a clock with known pairs; a presenter that
// records error boxes instead of blocking; and input that goes the way a
// user's does, through the window system to the focused widget.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <string>
#include <vector>

#include "../support/fixed_screen.h"
#include "platform/shell/application.h"
#include "platform/shell/error_box.h"
#include "window/Unit1.h"

class RecordingPresenter final : public MessageBoxPresenter {
 public:
  void Show(const MessageBoxRequest& request) override { requests.push_back(request); }
  std::vector<MessageBoxRequest> requests;
};

class SettableClock final : public SeedClock {
 public:
  std::uint32_t Read() const override { return reading_; }
  void Set(std::uint32_t reading) { reading_ = reading; }

 private:
  std::uint32_t reading_ = 0;
};

// Clock readings and the pair each one draws.
inline constexpr std::uint32_t kDraws0x0 = 0;
inline constexpr std::uint32_t kDraws0x9 = 1;
inline constexpr std::uint32_t kDraws1x5 = 3;
inline constexpr std::uint32_t kDraws10x2 = 0xFFFFFFFFu;

class DrillWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    State = QuizState{};
    Seed = 0;
    clock_.Set(kDraws1x5);
    Clock = &clock_;
    SetMessageBoxPresenter(&boxes_);
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    ASSERT_EQ(Application->MainForm(), Form1);
  }

  void TearDown() override {
    Application->DestroyForms();
    Form1 = nullptr;
    SetMessageBoxPresenter(nullptr);
    Clock = &SystemSeedClock();
    State = QuizState{};
    Seed = 0;
  }

  QWidget* Window() const { return Form1->Widget(); }

  // Shown and active, as after start-up.
  void ShowWindow() {
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }

  void Click(TWinControl* control) { QTest::mouseClick(control->Widget(), Qt::LeftButton); }

  // A key typed on the keyboard: the window system hands it to the focused widget.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Window()->windowHandle(), key, modifiers);
  }
  void Type(const std::string& text) {
    for (char c : text) QTest::keyClick(Window()->windowHandle(), c);
  }
  void Erase(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) Press(Qt::Key_Backspace);
  }

  // What the pupil does for one answer: click into the box, type, click "Оk!".
  void Answer(const std::string& text) {
    Click(Form1->Edit1);
    Type(text);
    Click(Form1->BitBtn2);
  }

  static std::string FocusedName() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName().toStdString() : std::string("(none)");
  }

  SettableClock clock_;
  RecordingPresenter boxes_;
  // The resolution the layout was made for, on the whole of the test screen:
  // the stored layout applies as it stands.
  FixedScreen screen_{120, {0, 0, 1366, 768}};
};

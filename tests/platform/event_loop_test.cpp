// SPDX-License-Identifier: MIT
// Running and ending the event loop: the main form is shown as stored, every
// way of closing it ends the loop, an error inside the loop does not, and
// shutdown hides and destroys the forms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <ostream>

#include "../support/loop_helpers.h"
#include "platform/core/exceptions.h"
#include "platform/core/guarded_call.h"
#include "shell_fixture.h"

namespace {

enum class CloseWay { FormClose, CloseEvent, WidgetClose, WindowSystemClose };

const char* Name(CloseWay value) {
  switch (value) {
    case CloseWay::FormClose:
      return "FormClose";
    case CloseWay::CloseEvent:
      return "CloseEvent";
    case CloseWay::WidgetClose:
      return "WidgetClose";
    case CloseWay::WindowSystemClose:
      return "WindowSystemClose";
  }
  return "?";
}

// Names the case in test names and failure messages.
void PrintTo(CloseWay value, std::ostream* out) { *out << Name(value); }

void CloseForm(TForm& form, CloseWay way) {
  switch (way) {
    case CloseWay::FormClose:
      form.Close();
      break;
    case CloseWay::CloseEvent: {
      QCloseEvent event;
      QApplication::sendEvent(NativeWindow(form), &event);
      break;
    }
    case CloseWay::WidgetClose:
      NativeWindow(form)->close();
      break;
    case CloseWay::WindowSystemClose:
      NativeWindow(form)->windowHandle()->close();
      break;
  }
}

class CloseTest : public ShellTest, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(CloseTest, ClosingTheMainFormEndsTheLoop) {
  TForm* form = nullptr;
  Application->CreateForm(form);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(Application->MainForm(), form);
  QPointer<QWidget> window = NativeWindow(*form);

  bool shownInLoop = false;
  bool visibleAfterClose = false;
  QTimer::singleShot(0, [&] {
    shownInLoop = window->isVisible();
    CloseForm(*form, GetParam());
    // The window stays on screen until the loop has ended.
    visibleAfterClose = window && window->isVisible();
  });
  Watchdog watchdog;
  Application->Run();

  EXPECT_FALSE(watchdog.Fired()) << "the loop did not end";
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(shownInLoop);
  EXPECT_TRUE(visibleAfterClose);
  ASSERT_FALSE(window.isNull());
  EXPECT_TRUE(window->isVisible());

  // Shutdown: the forms are hidden, then destroyed with their windows.
  Application->DestroyForms();
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(Application->MainForm(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseTest,
                         ::testing::Values(CloseWay::FormClose, CloseWay::CloseEvent,
                                           CloseWay::WidgetClose, CloseWay::WindowSystemClose),
                         [](const auto& instance) { return Name(instance.param); });

using LoopTest = ShellTest;

TEST_F(LoopTest, RunShowsTheMainFormMaximisedAndActive) {
  TForm* form = nullptr;
  Application->CreateForm(form);
  form->SetWindowState(wsMaximized);
  QWidget* window = NativeWindow(*form);

  bool visible = false;
  bool maximised = false;
  bool active = false;
  QTimer::singleShot(0, [&] {
    visible = window->isVisible();
    maximised = window->windowState().testFlag(Qt::WindowMaximized);
    active = WaitUntil([&] { return QApplication::activeWindow() == window; });
    form->Close();
  });
  Watchdog watchdog;
  Application->Run();
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_TRUE(visible);
  EXPECT_TRUE(maximised);
  EXPECT_TRUE(active);
}

// Only the main form ends the program; it is the first one created.
TEST_F(LoopTest, TheFirstFormCreatedIsTheMainForm) {
  TForm* first = nullptr;
  TForm* second = nullptr;
  Application->CreateForm(first);
  Application->CreateForm(second);
  EXPECT_EQ(Application->MainForm(), first);
  second->Close();
  EXPECT_FALSE(Application->Terminated());
  first->Close();
  EXPECT_TRUE(Application->Terminated());
}

// An error in a handler is shown and the loop carries on to the next message.
TEST_F(LoopTest, AnErrorInsideTheLoopDoesNotEndIt) {
  RecordBoxes();
  TForm* form = nullptr;
  Application->CreateForm(form);
  bool nextMessageHandled = false;
  QTimer::singleShot(
      0, [] { CallGuarded([] { throw EConvertError("'abc' is not a valid integer value"); }); });
  QTimer::singleShot(0, [&] {
    nextMessageHandled = true;
    form->Close();
  });
  Watchdog watchdog;
  Application->Run();
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_TRUE(nextMessageHandled);
  ASSERT_EQ(recorder_.requests.size(), 1u);
  EXPECT_EQ(recorder_.requests.front().text, "'abc' is not a valid integer value.");
}

}  // namespace

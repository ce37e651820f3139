// SPDX-License-Identifier: MIT
// The loop's error display, seen through a recording presenter: which errors
// reach a box, with which caption and text, and which are dropped.
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/core/exceptions.h"
#include "platform/core/guarded_call.h"
#include "platform/shell/startup_failure.h"
#include "shell_fixture.h"

namespace {

DORVELIK_EXCEPTION_CLASS(EQuietStop, EAbort);

// The two ways an error reaches the display: handed over by the loop, or
// caught around a call from Qt into our code.
struct Route {
  const char* name;
  std::function<void(const std::function<void()>&)> raise;
};

const Route kRoutes[] = {
    {"HandleException",
     [](const std::function<void()>& body) {
       try {
         body();
       } catch (...) {
         Application->HandleException(std::current_exception());
       }
     }},
    {"CallGuarded", [](const std::function<void()>& body) { EXPECT_NO_THROW(CallGuarded(body)); }},
};

using ErrorBoxTest = ShellTest;

TEST_F(ErrorBoxTest, OurErrorsAreShownUnderTheTitle) {
  struct Case {
    std::function<void()> raise;
    const char* text;
  };
  const Case cases[] = {
      {[] { throw EConvertError("'abc' is not a valid integer value"); },
       "'abc' is not a valid integer value."},
      {[] { throw EConvertError("'' is not a valid integer value"); },
       "'' is not a valid integer value."},
      // What the pupil typed goes through untouched: no markup, no escaping.
      {[] { throw EConvertError("'<b>x</b><img src=q>' is not a valid integer value"); },
       "'<b>x</b><img src=q>' is not a valid integer value."},
      {[] { throw EJPEG("JPEG error #53"); }, "JPEG error #53."},
      {[] { throw EReadError("Stream read error"); }, "Stream read error."},
      {[] { throw EOutOfMemory("Out of memory"); }, "Out of memory."},
      // The run time's own out-of-memory error is ours by another name.
      {[] { throw std::bad_alloc(); }, "Out of memory."},
      {[] { throw Exception("Done."); }, "Done."},
      {[] { throw Exception("(see above)"); }, "(see above)"},
      {[] { throw Exception(""); }, ""},
  };
  RecordBoxes();
  for (const auto& route : kRoutes) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << route.name << ": " << c.text);
      recorder_.requests.clear();
      route.raise(c.raise);
      ASSERT_EQ(recorder_.requests.size(), 1u);
      const auto& box = recorder_.requests.front();
      EXPECT_EQ(box.caption, kTestTitle);
      EXPECT_EQ(box.text, c.text);
      EXPECT_EQ(box.icon, MessageBoxIcon::Error);
      EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    }
  }
}

TEST_F(ErrorBoxTest, SilentErrorsAreDropped) {
  const std::function<void()> silent[] = {
      [] { throw EAbort("Operation aborted"); },
      [] { throw EAbort(""); },
      [] { throw EQuietStop("stop"); },
  };
  RecordBoxes();
  for (const auto& route : kRoutes) {
    for (const auto& raise : silent) {
      SCOPED_TRACE(route.name);
      route.raise(raise);
    }
  }
  EXPECT_TRUE(recorder_.requests.empty());
}

// Anything outside our family is shown in the start-up failure's form, and
// the program goes on.
TEST_F(ErrorBoxTest, ForeignErrorsAreShownAsApplicationError) {
  struct Case {
    const char* name;
    std::function<void()> raise;
  };
  const Case cases[] = {
      {"runtime_error", [] { throw std::runtime_error("disk on fire"); }},
      {"int", [] { throw 42; }},
  };
  RecordBoxes();
  for (const auto& route : kRoutes) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << route.name << ": " << c.name);
      recorder_.requests.clear();
      std::exception_ptr error;
      try {
        c.raise();
      } catch (...) {
        error = std::current_exception();
      }
      route.raise(c.raise);
      ASSERT_EQ(recorder_.requests.size(), 1u);
      const auto& box = recorder_.requests.front();
      EXPECT_EQ(box.caption, "Application Error");
      EXPECT_EQ(box.text, StartupFailureTextFor(error));
      EXPECT_EQ(box.icon, MessageBoxIcon::Error);
      EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    }
  }
}

TEST_F(ErrorBoxTest, CallGuardedRunsTheCallAndShowsNothingWhenItSucceeds) {
  RecordBoxes();
  int calls = 0;
  CallGuarded([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(recorder_.requests.empty());
}

// A button held down when its handler failed must not stay captured, whatever
// the error, the silent kind included.
TEST_F(ErrorBoxTest, MouseCaptureIsReleased) {
  const std::function<void()> errors[] = {
      [] { throw EConvertError("'x' is not a valid integer value"); },
      [] { throw EAbort(""); },
      [] { throw 42; },
  };
  RecordBoxes();
  QWidget button;
  button.show();
  for (const auto& raise : errors) {
    button.grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), &button);
    try {
      raise();
    } catch (...) {
      Application->HandleException(std::current_exception());
    }
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  }
}

// If the box itself fails, the failure still ends at the guard: it is written
// to standard error instead.
class FailingPresenter final : public MessageBoxPresenter {
 public:
  void Show(const MessageBoxRequest&) override { throw std::runtime_error("no box today"); }
};

TEST_F(ErrorBoxTest, NothingEscapesTheGuardEvenWhenTheBoxFails) {
  FailingPresenter failing;
  SetMessageBoxPresenter(&failing);
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(CallGuarded([] { throw EConvertError("'x' is not a valid integer value"); }));
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_NE(written.find("Exception "), std::string::npos) << written;
  EXPECT_NE(written.find("no box today."), std::string::npos) << written;
}

// Before the application object exists there is no box to show; the text goes
// to standard error.
TEST(ErrorDisplayWithoutApplication, WritesTheFailureToStandardError) {
  ASSERT_EQ(Application, nullptr);
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(CallGuarded([] { throw EReadError("Stream read error"); }));
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(written.rfind("Exception EReadError in module PlatformShell.Tests at ", 0), 0u)
      << written;
  EXPECT_TRUE(written.ends_with("\r\nStream read error.\r\n")) << written;
}

}  // namespace

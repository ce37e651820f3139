// SPDX-License-Identifier: MIT
// The real box, shown by the error display and dismissed the ways a user
// would: its looks, its modality, and where the focus goes afterwards.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <ostream>

#include "platform/core/exceptions.h"
#include "shell_fixture.h"
#include "shown_box.h"

namespace {

enum class Dismiss { Button, Enter, Escape, CloseBox };

const char* Name(Dismiss value) {
  switch (value) {
    case Dismiss::Button:
      return "Button";
    case Dismiss::Enter:
      return "Enter";
    case Dismiss::Escape:
      return "Escape";
    case Dismiss::CloseBox:
      return "CloseBox";
  }
  return "?";
}

// Names the case in test names and failure messages.
void PrintTo(Dismiss value, std::ostream* out) { *out << Name(value); }

struct SeenBox {
  bool found = false;
  QString title;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  Qt::WindowModality modality = Qt::NonModal;
  QString typedBehindTheBox;
  QString typedIntoAnotherWindow;
};

class NativeBoxTest : public ShellTest, public ::testing::WithParamInterface<Dismiss> {};

void DismissBox(QMessageBox& box, Dismiss how) {
  switch (how) {
    case Dismiss::Button:
      box.buttons().front()->click();
      break;
    case Dismiss::Enter:
    case Dismiss::Escape:
      // Like a key on the keyboard: through the window system to the box.
      QTest::keyClick(box.windowHandle(), how == Dismiss::Enter ? Qt::Key_Return : Qt::Key_Escape);
      break;
    case Dismiss::CloseBox:
      box.windowHandle()->close();
      break;
  }
}

TEST_P(NativeBoxTest, ShowsPlainTextModallyAndGivesTheFocusBack) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* first = new QLineEdit;
  auto* second = new QLineEdit;
  layout->addWidget(first);
  layout->addWidget(second);
  // A second window of the program, not the active one: it must be blocked too.
  QLineEdit other;
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  second->setFocus();
  ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == second; }));

  SeenBox seen;
  const bool closed = ShowBox(
      [] {
        Application->HandleException(std::make_exception_ptr(
            EConvertError("'<b>x</b><img src=q>' is not a valid integer value")));
      },
      [&](QMessageBox& box) {
        seen.found = true;
        seen.title = box.windowTitle();
        // The box breaks its lines itself, at blanks where it can.
        seen.text = box.text().remove(u'\n');
        seen.format = box.textFormat();
        seen.icon = box.icon();
        for (auto* button : box.buttons()) seen.buttons << button->text();
        seen.modality = box.windowModality();
        // Typing into the window behind must not reach it while the box is open.
        QTest::keyClick(window.windowHandle(), Qt::Key_Z);
        seen.typedBehindTheBox = second->text();
        QTest::keyClick(other.windowHandle(), Qt::Key_Y);
        seen.typedIntoAnotherWindow = other.text();
        DismissBox(box, GetParam());
      });
  EXPECT_TRUE(closed) << "the box did not close";

  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.title, kTestTitle);
  EXPECT_EQ(seen.text, "'<b>x</b><img src=q>' is not a valid integer value.");
  EXPECT_EQ(seen.format, Qt::PlainText);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, QStringList{"OK"});
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
  EXPECT_EQ(seen.typedBehindTheBox, "");
  EXPECT_EQ(seen.typedIntoAnotherWindow, "");

  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &window; }));
  EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == second; }));
  // And the window takes input again.
  QTest::keyClick(window.windowHandle(), Qt::Key_Z);
  EXPECT_EQ(second->text(), "z");
  EXPECT_EQ(first->text(), "");
  QTest::keyClick(other.windowHandle(), Qt::Key_Y);
  EXPECT_EQ(other.text(), "y");
}

INSTANTIATE_TEST_SUITE_P(Dismissals, NativeBoxTest,
                         ::testing::Values(Dismiss::Button, Dismiss::Enter, Dismiss::Escape,
                                           Dismiss::CloseBox),
                         [](const auto& instance) { return Name(instance.param); });

}  // namespace

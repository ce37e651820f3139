// SPDX-License-Identifier: MIT
// On a screen too small for the layout the client area scrolls, by its bars
// and the wheel only: keys that the focused control passes on leave the view
// where it is.
#include <QAbstractScrollArea>
#include <QScrollBar>

#include "drill_window_fixture.h"

namespace {

class ScrollKeysTest : public DrillWindowTest {
 protected:
  void SetUp() override {
    DrillWindowTest::SetUp();
    Form1->SetWindowState(wsNormal);
    screen_.SetWorkArea({0, 0, 800, 600});
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }

  // The window's own bar, not one of a list inside it.
  QScrollBar* VerticalBar() const {
    auto* area = Window()->findChild<QAbstractScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    return area ? area->verticalScrollBar() : nullptr;
  }
};

TEST_F(ScrollKeysTest, KeysPassedOnByTheAnswerBoxDoNotScroll) {
  QScrollBar* vertical = VerticalBar();
  ASSERT_NE(vertical, nullptr);
  ASSERT_TRUE(vertical->isVisible()) << "an 800 x 600 work area is lower than the layout";
  Click(Form1->BitBtn1);
  Click(Form1->Edit1);
  ASSERT_EQ(FocusedName(), "Edit1");
  const QPoint boxOnScreen = Form1->Edit1->Widget()->mapToGlobal(QPoint(0, 0));
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up}) {
    SCOPED_TRACE(key);
    Press(key);
    EXPECT_EQ(vertical->value(), 0);
    EXPECT_EQ(Form1->Edit1->Widget()->mapToGlobal(QPoint(0, 0)), boxOnScreen);
  }
}

}  // namespace

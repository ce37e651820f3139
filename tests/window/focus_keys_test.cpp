// SPDX-License-Identifier: MIT
// Focus and keys: where the focus starts, how Tab, Shift+Tab and the arrow
// keys walk the tab order past disabled controls, and that a click moves the
// focus to what was clicked.
#include <QLineEdit>
#include <QListWidget>

#include "drill_window_fixture.h"

namespace {

class FocusTest : public DrillWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DrillWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }
};

TEST_F(FocusTest, StartsOnTheStartButton) {
  EXPECT_EQ(FocusedName(), "BitBtn1");
  EXPECT_TRUE(Form1->BitBtn1->Focused());
  EXPECT_EQ(QApplication::activeWindow(), Window());
}

enum class Drill { Waiting, Running, ResultShown };

struct FocusWalk {
  const char* name;
  Drill state;
  const char* from;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::vector<std::string> visits;  // the focused control after each key
};

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

const FocusWalk kWalks[] = {
    // Edit1 and BitBtn2 are disabled until a series starts.
    {"TabAtStart",
     Drill::Waiting,
     "BitBtn1",
     Qt::Key_Tab,
     kNone,
     {"BitBtn3", "BitBtn4", "ListBox1", "BitBtn1"}},
    {"ShiftTabAtStart",
     Drill::Waiting,
     "BitBtn1",
     Qt::Key_Tab,
     kShift,
     {"ListBox1", "BitBtn4", "BitBtn3", "BitBtn1"}},
    {"TabInASeries",
     Drill::Running,
     "BitBtn1",
     Qt::Key_Tab,
     kNone,
     {"Edit1", "BitBtn2", "BitBtn3", "BitBtn4", "ListBox1", "BitBtn1"}},
    {"ShiftTabInASeries",
     Drill::Running,
     "BitBtn1",
     Qt::Key_Tab,
     kShift,
     {"ListBox1", "BitBtn4", "BitBtn3", "BitBtn2", "Edit1", "BitBtn1"}},
    {"TabAfterResult",
     Drill::ResultShown,
     "BitBtn3",
     Qt::Key_Tab,
     kNone,
     {"BitBtn4", "ListBox1", "BitBtn1", "BitBtn3"}},
    // Arrows move the focus only off a button; in the list and the answer
    // box they do their own work.
    {"RightAtStart",
     Drill::Waiting,
     "BitBtn1",
     Qt::Key_Right,
     kNone,
     {"BitBtn3", "BitBtn4", "ListBox1", "ListBox1"}},
    {"DownAtStart",
     Drill::Waiting,
     "BitBtn1",
     Qt::Key_Down,
     kNone,
     {"BitBtn3", "BitBtn4", "ListBox1", "ListBox1"}},
    {"LeftAtStart",
     Drill::Waiting,
     "BitBtn4",
     Qt::Key_Left,
     kNone,
     {"BitBtn3", "BitBtn1", "ListBox1", "ListBox1"}},
    {"UpAtStart",
     Drill::Waiting,
     "BitBtn4",
     Qt::Key_Up,
     kNone,
     {"BitBtn3", "BitBtn1", "ListBox1", "ListBox1"}},
    {"RightInASeries", Drill::Running, "BitBtn1", Qt::Key_Right, kNone, {"Edit1", "Edit1"}},
    {"LeftInASeries",
     Drill::Running,
     "BitBtn3",
     Qt::Key_Left,
     kNone,
     {"BitBtn2", "Edit1", "Edit1"}},
};

class FocusWalkTest : public FocusTest, public ::testing::WithParamInterface<FocusWalk> {};

TEST_P(FocusWalkTest, VisitsTheControlsInTabOrder) {
  const FocusWalk& walk = GetParam();
  if (walk.state != Drill::Waiting) Click(Form1->BitBtn1);
  if (walk.state == Drill::ResultShown) Click(Form1->BitBtn3);
  auto* from = dynamic_cast<TWinControl*>(Form1->FindComponent(walk.from));
  ASSERT_NE(from, nullptr);
  from->SetFocus();
  ASSERT_EQ(FocusedName(), walk.from);

  std::vector<std::string> visits;
  for (std::size_t i = 0; i < walk.visits.size(); ++i) {
    Press(walk.key, walk.modifiers);
    visits.push_back(FocusedName());
  }
  EXPECT_EQ(visits, walk.visits);
  // Walking the focus presses nothing.
  EXPECT_EQ(State.TaskCount, 0);
  EXPECT_TRUE(boxes_.requests.empty());
  EXPECT_EQ(Form1->Edit1->Enabled(), walk.state == Drill::Running);
  // Tabbing into the list selects no line.
  if (walk.key == Qt::Key_Tab) {
    EXPECT_EQ(Form1->ListBox1->ItemIndex(), -1);
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, FocusWalkTest, ::testing::ValuesIn(kWalks),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(FocusTest, AClickMovesTheFocusToWhatWasClicked) {
  Click(Form1->BitBtn3);
  EXPECT_EQ(FocusedName(), "BitBtn3");
  Click(Form1->BitBtn1);
  EXPECT_EQ(FocusedName(), "BitBtn1");
  // No handler moves the focus: the pupil clicks into the box before typing.
  EXPECT_FALSE(Form1->Edit1->Focused());
  Click(Form1->Edit1);
  EXPECT_EQ(FocusedName(), "Edit1");
  // "Оk!" with an empty box: the error box comes and goes, the focus stays.
  Click(Form1->BitBtn2);
  ASSERT_EQ(boxes_.requests.size(), 1u);
  EXPECT_EQ(FocusedName(), "BitBtn2");
  EXPECT_EQ(QApplication::activeWindow(), Window());
}

// A line of the list is highlighted by a click, and nothing else happens.
TEST_F(FocusTest, ClickingAListLineSelectsItAndDoesNothingElse) {
  auto* list = qobject_cast<QListWidget*>(Form1->ListBox1->Widget());
  ASSERT_NE(list, nullptr);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), 2);
  EXPECT_EQ(FocusedName(), "ListBox1");
  EXPECT_FALSE(Form1->Edit1->Enabled());
  EXPECT_EQ(Form1->Label8->Caption(), "");
  EXPECT_TRUE(boxes_.requests.empty());
  // The arrow keys move the highlight, not the focus.
  Press(Qt::Key_Down);
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), 3);
  EXPECT_EQ(FocusedName(), "ListBox1");
}

// Entering the box by keyboard selects its whole text, so typing replaces it.
TEST_F(FocusTest, TabIntoTheAnswerBoxSelectsItsText) {
  Click(Form1->BitBtn1);
  Click(Form1->Edit1);
  Type("42");
  Press(Qt::Key_Tab);
  ASSERT_EQ(FocusedName(), "BitBtn2");
  Press(Qt::Key_Tab, kShift);
  ASSERT_EQ(FocusedName(), "Edit1");
  auto* edit = qobject_cast<QLineEdit*>(Form1->Edit1->Widget());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->selectedText(), QStringLiteral("42"));
  Type("5");
  EXPECT_EQ(Form1->Edit1->Text(), "5");
}

}  // namespace

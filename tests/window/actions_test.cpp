// SPDX-License-Identifier: MIT
// The four buttons driven as the pupil drives them: mouse clicks on the
// buttons, typing into the answer box, keys on a focused button. The clock is
// fixed, so every test knows the pairs it gets.
#include <QPointer>
#include <QTimer>
#include <string>

#include "../support/loop_helpers.h"
#include "drill_window_fixture.h"

namespace {

class ActionsTest : public DrillWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DrillWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }

  // The pair on screen, and the task as a reader hears it: one text with
  // the multiplication sign, which the answer box also carries once a
  // series has begun (before, there is no task to answer).
  void ExpectPair(const char* left, const char* right) {
    EXPECT_EQ(Form1->Label4->Caption(), left);
    EXPECT_EQ(Form1->Label2->Caption(), right);
    const std::string task = std::string(left) + " × " + right + " =";
    EXPECT_EQ(Form1->Label3->AccessibleName(), task);
    EXPECT_EQ(Form1->Edit1->AccessibleDescription(),
              Seed != 0u ? "Задание: " + task : std::string());
  }

  void ExpectConversionBox(const std::string& typed, std::size_t index) {
    ASSERT_GT(boxes_.requests.size(), index);
    const MessageBoxRequest& box = boxes_.requests[index];
    EXPECT_EQ(box.caption, Application->Title());
    EXPECT_EQ(box.text, "'" + typed + "' is not a valid integer value.");
    EXPECT_EQ(box.icon, MessageBoxIcon::Error);
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(box.description, "Ответ не является целым числом. Задание засчитано.");
  }
};

// --- The three states and the ways between them ---------------------------

enum class Act { Start, Result, Answer, TypeOnly };

struct Step {
  Act act;
  const char* text = "";
};

const Step kStart{Act::Start};
const Step kResult{Act::Result};
Step AnswerStep(const char* text) { return {Act::Answer, text}; }
Step TypeStep(const char* text) { return {Act::TypeOnly, text}; }

struct Scenario {
  const char* name;
  std::vector<Step> steps;
  bool inputEnabled;  // Edit1 and BitBtn2 together
  const char* tasks;  // Label8, Label10, Label12
  const char* correct;
  const char* grade;
  const char* editText = "";
  std::size_t boxes = 0;
};

// Every pair here is 1 x 5, so "5" is right and "7" is wrong.
const Scenario kScenarios[] = {
    {"Waiting", {}, false, "", "", ""},
    {"ResultRightAfterStartUp", {kResult}, false, "0", "0", "0"},
    {"StartRunsASeries", {kStart}, true, "", "", ""},
    {"StartThenResultShowsZeros", {kStart, kResult}, false, "0", "0", "0"},
    {"RightAnswerThenResult", {kStart, AnswerStep("5"), kResult}, false, "1", "1", "5"},
    {"WrongAnswerCounts", {kStart, AnswerStep("7"), kResult}, false, "1", "0", "2"},
    {"TwoOfThree",
     {kStart, AnswerStep("5"), AnswerStep("7"), AnswerStep("5"), kResult},
     false,
     "3",
     "2",
     "3"},
    {"ResultTwiceChangesNothing",
     {kStart, AnswerStep("7"), kResult, kResult},
     false,
     "1",
     "0",
     "2"},
    {"NewSeriesEmptiesTheResultLines",
     {kStart, AnswerStep("5"), kResult, kStart},
     true,
     "",
     "",
     ""},
    {"NewSeriesThenResultShowsThePreviousGrade",
     {kStart, AnswerStep("5"), kStart, kResult},
     false,
     "0",
     "0",
     "5"},
    {"ResultThenStart", {kResult, kStart}, true, "", "", ""},
    // The failed text counts as a task but leaves the grade of the right answer.
    {"GradeLagsAfterATextThatFails",
     {kStart, AnswerStep("5"), AnswerStep("abc"), kResult},
     false,
     "2",
     "1",
     "5",
     "abc",
     1},
    {"TypedTextStaysInTheDisabledBox", {kStart, TypeStep("4"), kResult}, false, "0", "0", "0", "4"},
    {"NextStartEmptiesTheTypedText", {kStart, TypeStep("4"), kResult, kStart}, true, "", "", ""},
    // After "Результат" neither the box nor "Оk!" take anything.
    {"NoAnswerAfterResult", {kStart, kResult, AnswerStep("5"), kResult}, false, "0", "0", "0"},
};

class StatesTest : public ActionsTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(StatesTest, EndsInTheExpectedState) {
  const Scenario& scenario = GetParam();
  for (const Step& step : scenario.steps) {
    switch (step.act) {
      case Act::Start:
        Click(Form1->BitBtn1);
        break;
      case Act::Result:
        Click(Form1->BitBtn3);
        break;
      case Act::Answer:
        Answer(step.text);
        break;
      case Act::TypeOnly:
        Click(Form1->Edit1);
        Type(step.text);
        break;
    }
  }
  EXPECT_EQ(Form1->Edit1->Enabled(), scenario.inputEnabled);
  EXPECT_EQ(Form1->Edit1->Widget()->isEnabled(), scenario.inputEnabled);
  EXPECT_EQ(Form1->BitBtn2->Enabled(), scenario.inputEnabled);
  EXPECT_EQ(Form1->BitBtn2->Widget()->isEnabled(), scenario.inputEnabled);
  EXPECT_EQ(Form1->Label8->Caption(), scenario.tasks);
  EXPECT_EQ(Form1->Label10->Caption(), scenario.correct);
  EXPECT_EQ(Form1->Label12->Caption(), scenario.grade);
  EXPECT_EQ(Form1->Edit1->Text(), scenario.editText);
  EXPECT_EQ(boxes_.requests.size(), scenario.boxes);
  // The buttons never touch the texts that do not belong to them.
  EXPECT_EQ(Form1->Label3->Caption(), "x");
  EXPECT_EQ(Form1->Caption(), "Дорвелик");
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, StatesTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& instance) { return std::string(instance.param.name); });

// --- One answer at a time ---------------------------------------------------

TEST_F(ActionsTest, StartDrawsAPairAndZeroesTheCounts) {
  State.CorrectCount = 4;
  State.TaskCount = 7;
  State.Grade = 3;
  Click(Form1->BitBtn1);
  ExpectPair("1", "5");
  EXPECT_EQ(State.TaskCount, 0);
  EXPECT_EQ(State.CorrectCount, 0);
  EXPECT_EQ(State.Grade, 3);
  // The draw takes its seed from the clock and steps it twice.
  EXPECT_NE(Seed, kDraws1x5);
}

TEST_F(ActionsTest, RightAnswerIsCountedSilentlyAndANewPairShown) {
  Click(Form1->BitBtn1);
  ExpectPair("1", "5");
  clock_.Set(kDraws0x9);
  Answer("5");
  EXPECT_EQ(State.TaskCount, 1);
  EXPECT_EQ(State.CorrectCount, 1);
  EXPECT_EQ(State.Grade, 5);
  EXPECT_EQ(Form1->Edit1->Text(), "");
  ExpectPair("0", "9");
  // No sign of the judgement but the new pair.
  EXPECT_TRUE(boxes_.requests.empty());
  EXPECT_EQ(Form1->Label8->Caption(), "");
  EXPECT_EQ(Form1->Label10->Caption(), "");
  EXPECT_EQ(Form1->Label12->Caption(), "");
  EXPECT_TRUE(Form1->Edit1->Enabled());
}

TEST_F(ActionsTest, EachCountIsReadWithItsCaption) {
  Click(Form1->BitBtn1);
  EXPECT_EQ(Form1->Label8->AccessibleName(), "Всего заданий:");
  EXPECT_EQ(Form1->Label10->AccessibleName(), "Правильных ответов:");
  EXPECT_EQ(Form1->Label12->AccessibleName(), "Ваша оценка:");
  clock_.Set(kDraws10x2);
  Answer("5");
  Click(Form1->BitBtn3);
  EXPECT_EQ(Form1->Label8->AccessibleName(), "Всего заданий: 1");
  EXPECT_EQ(Form1->Label10->AccessibleName(), "Правильных ответов: 1");
  EXPECT_EQ(Form1->Label12->AccessibleName(), "Ваша оценка: 5");
}

TEST_F(ActionsTest, WrongAnswerIsCountedAndANewPairShown) {
  Click(Form1->BitBtn1);
  clock_.Set(kDraws10x2);
  Answer("6");
  EXPECT_EQ(State.TaskCount, 1);
  EXPECT_EQ(State.CorrectCount, 0);
  EXPECT_EQ(State.Grade, 2);
  EXPECT_EQ(Form1->Edit1->Text(), "");
  ExpectPair("10", "2");
  EXPECT_TRUE(boxes_.requests.empty());
}

// --- A text that is not an integer -----------------------------------------

class ConversionErrorTest : public ActionsTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(ConversionErrorTest, ShowsTheBoxAndKeepsTextAndPair) {
  const std::string typed = GetParam();
  Click(Form1->BitBtn1);
  clock_.Set(kDraws0x9);  // a draw now would show 0 x 9
  Answer(typed);

  ASSERT_EQ(boxes_.requests.size(), 1u);
  ExpectConversionBox(typed, 0);
  EXPECT_NE(boxes_.requests[0].caption, Form1->Caption());
  EXPECT_EQ(State.TaskCount, 1);
  EXPECT_EQ(State.CorrectCount, 0);
  EXPECT_EQ(State.Grade, 0);
  EXPECT_EQ(Form1->Edit1->Text(), typed);
  ExpectPair("1", "5");
  EXPECT_TRUE(Form1->Edit1->Enabled());
  EXPECT_TRUE(Form1->BitBtn2->Enabled());
  EXPECT_EQ(FocusedName(), "BitBtn2");
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

  // The same text again: one more task, the same box.
  Click(Form1->BitBtn2);
  ASSERT_EQ(boxes_.requests.size(), 2u);
  ExpectConversionBox(typed, 1);
  EXPECT_EQ(State.TaskCount, 2);
  ExpectPair("1", "5");

  // The window carries on as usual.
  Click(Form1->Edit1);
  Erase(typed.size());
  Type("5");
  Click(Form1->BitBtn2);
  EXPECT_EQ(boxes_.requests.size(), 2u);
  EXPECT_EQ(State.TaskCount, 3);
  EXPECT_EQ(State.CorrectCount, 1);
  EXPECT_EQ(State.Grade, 2);
  EXPECT_EQ(Form1->Edit1->Text(), "");
  ExpectPair("0", "9");
}

INSTANTIATE_TEST_SUITE_P(Texts, ConversionErrorTest, ::testing::Values("abc", ""),
                         [](const auto& instance) {
                           return std::string(*instance.param ? instance.param : "Empty");
                         });

// A double-click is two presses: the first judges the answer and empties the
// box, the second judges the empty text.
TEST_F(ActionsTest, DoubleClickOnOkIsTwoPresses) {
  Click(Form1->BitBtn1);
  Click(Form1->Edit1);
  Type("5");
  // Through the window system, which makes the second press a double-click.
  QWidget* button = Form1->BitBtn2->Widget();
  QTest::mouseDClick(Window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                     button->mapTo(Window(), button->rect().center()));
  EXPECT_EQ(State.TaskCount, 2);
  EXPECT_EQ(State.CorrectCount, 1);
  ASSERT_EQ(boxes_.requests.size(), 1u);
  ExpectConversionBox("", 0);
  EXPECT_EQ(Form1->Edit1->Text(), "");
}

// --- Keys -------------------------------------------------------------------

// No button is the default or the cancel button.
TEST_F(ActionsTest, EnterAndEscapeInTheAnswerBoxPressNothing) {
  Click(Form1->BitBtn1);
  Click(Form1->Edit1);
  Type("5");
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) Press(key);
  EXPECT_EQ(State.TaskCount, 0);
  EXPECT_EQ(Form1->Edit1->Text(), "5");
  EXPECT_EQ(FocusedName(), "Edit1");
  EXPECT_TRUE(boxes_.requests.empty());
  EXPECT_TRUE(Form1->Edit1->Enabled());
}

TEST_F(ActionsTest, EnterInTheListPressesNothing) {
  Form1->ListBox1->SetFocus();
  ASSERT_EQ(FocusedName(), "ListBox1");
  Press(Qt::Key_Return);
  Press(Qt::Key_Escape);
  EXPECT_FALSE(Form1->Edit1->Enabled());
  EXPECT_EQ(Form1->Label8->Caption(), "");
  EXPECT_EQ(Seed, 0u);
}

TEST_F(ActionsTest, EscapeOnAFocusedButtonPressesNothing) {
  ASSERT_EQ(FocusedName(), "BitBtn1");
  Press(Qt::Key_Escape);
  EXPECT_FALSE(Form1->Edit1->Enabled());
  ExpectPair("0", "0");
  EXPECT_EQ(Seed, 0u);
}

class PressKeyTest : public ActionsTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(PressKeyTest, PressesTheFocusedButton) {
  // The focus is on "Начать" from the start.
  ASSERT_EQ(FocusedName(), "BitBtn1");
  Press(GetParam());
  EXPECT_TRUE(Form1->Edit1->Enabled());
  ExpectPair("1", "5");

  // After "Оk!" by mouse the focus is on it; the key presses it again, with
  // the box already emptied.
  Answer("5");
  ASSERT_EQ(FocusedName(), "BitBtn2");
  Press(GetParam());
  EXPECT_EQ(State.TaskCount, 2);
  EXPECT_EQ(State.CorrectCount, 1);
  ASSERT_EQ(boxes_.requests.size(), 1u);
  ExpectConversionBox("", 0);

  // "Результат" by key as well.
  Press(Qt::Key_Tab);
  ASSERT_EQ(FocusedName(), "BitBtn3");
  Press(GetParam());
  EXPECT_EQ(Form1->Label8->Caption(), "2");
  EXPECT_FALSE(Form1->Edit1->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Keys, PressKeyTest,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space),
                         [](const auto& instance) {
                           switch (instance.param) {
                             case Qt::Key_Return:
                               return std::string("Return");
                             case Qt::Key_Enter:
                               return std::string("Enter");
                             default:
                               return std::string("Space");
                           }
                         });

// --- Exit -------------------------------------------------------------------

// "Выход" in the middle of a series ends the event loop at once, asks
// nothing, and leaves the window on screen until the loop is over.
TEST_F(ActionsTest, ExitEndsTheLoopWithoutAQuestion) {
  // Termination is one-way and the application is shared by the whole run;
  // only a repeat of this very test in the same process meets it set.
  if (Application->Terminated()) GTEST_SKIP() << "the application was terminated earlier";
  Click(Form1->BitBtn1);
  Answer("5");
  Click(Form1->Edit1);
  Type("42");

  QPointer<QWidget> window = Window();
  bool visibleAfterClick = false;
  QTimer::singleShot(0, [&] {
    Click(Form1->BitBtn4);
    visibleAfterClick = window && window->isVisible();
  });
  Watchdog watchdog;
  Application->Run();

  EXPECT_FALSE(watchdog.Fired()) << "the loop did not end";
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(visibleAfterClick);
  EXPECT_TRUE(boxes_.requests.empty());
  EXPECT_EQ(State.TaskCount, 1);
  EXPECT_EQ(Form1->Edit1->Text(), "42");
}

}  // namespace

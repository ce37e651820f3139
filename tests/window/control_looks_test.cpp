// SPDX-License-Identifier: MIT
// How the controls look and take input, one control at a time: where the
// answer box puts its text and when it shows its selection, labels as wide as
// the text they paint, the list's single selection, and where a button puts
// its caption. Focus walks and key presses are in the focus and action tests.
#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <string>

#include "drill_window_fixture.h"
#include "pixels.h"

namespace {

class ControlLooksTest : public DrillWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DrillWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }

  QLineEdit* AnswerBox() const {
    auto* box = qobject_cast<QLineEdit*>(Form1->Edit1->Widget());
    EXPECT_NE(box, nullptr);
    return box;
  }

  QListWidget* List() const {
    auto* list = qobject_cast<QListWidget*>(Form1->ListBox1->Widget());
    EXPECT_NE(list, nullptr);
    return list;
  }
};

// --- The answer box: where its text sits -----------------------------------

// The box's text drawn by hand with its top-left corner right inside the
// 1-pixel frame, on the box's fill: what the box must show.
QImage TextAtTheInnerCorner(const QLineEdit* box, const QString& text) {
  QImage image(box->size(), QImage::Format_RGB32);
  image.fill(box->palette().color(QPalette::Active, QPalette::Base));
  QPainter painter(&image);
  painter.setFont(box->font());
  painter.setPen(box->palette().color(QPalette::Active, QPalette::Text));
  painter.drawText(QPoint(1, 1 + QFontMetrics(box->font()).ascent()), text);
  return image;
}

struct BoxHeight {
  const char* name;
  int extra;  // pixels beyond the height the box takes from its font
};

// The box grows with the window; however tall it gets, its one line of text
// keeps to the top.
const BoxHeight kBoxHeights[] = {{"AsHighAsItsFont", 0}, {"ManyLinesHigh", 240}};

class AnswerBoxTextTest : public ControlLooksTest,
                          public ::testing::WithParamInterface<BoxHeight> {};

TEST_P(AnswerBoxTextTest, StartsRightInsideTheFrameAtTheTopLeft) {
  Click(Form1->BitBtn1);  // enables the box; the focus stays on the button, so no cursor
  TEdit* edit = Form1->Edit1;
  edit->SetBounds(edit->Left(), edit->Top(), edit->Width(), edit->Height() + GetParam().extra);
  edit->SetText("42");
  QLineEdit* box = AnswerBox();
  ASSERT_EQ(box->height(), edit->Height());

  const QImage shown = Rendered(box);
  const QImage expected = TextAtTheInnerCorner(box, QStringLiteral("42"));
  const QColor fill = box->palette().color(QPalette::Active, QPalette::Base);
  const QRect inside = shown.rect().adjusted(1, 1, -1, -1);
  const QRect ink = InkBox(shown, inside, fill);
  ASSERT_FALSE(ink.isEmpty()) << "no text painted";
  EXPECT_EQ(ink, InkBox(expected, inside, fill));
}

INSTANTIATE_TEST_SUITE_P(Heights, AnswerBoxTextTest, ::testing::ValuesIn(kBoxHeights),
                         [](const auto& instance) { return std::string(instance.param.name); });

// With no inner margins the text lies against the frame; scrolled sideways
// to either end it still stays inside it and fills the box.
TEST_F(ControlLooksTest, AnswerBoxTextTooLongScrollsInsideTheFrame) {
  Click(Form1->BitBtn1);
  Click(Form1->Edit1);
  const std::string text = "12345678901234567890123456789";
  Type(text);
  QLineEdit* box = AnswerBox();
  ASSERT_EQ(box->text().toStdString(), text);
  ASSERT_GT(box->fontMetrics().horizontalAdvance(box->text()), 2 * box->width());
  const QColor fill = box->palette().color(QPalette::Active, QPalette::Base);
  const auto notFrame = [frame = ToQColor(clWindowFrame)](QColor c) { return !Same(c, frame); };

  for (Qt::Key key : {Qt::Key_End, Qt::Key_Home}) {
    SCOPED_TRACE(key == Qt::Key_End ? "End" : "Home");
    Press(key);
    const QImage shown = Rendered(box);
    const QRect inside = shown.rect().adjusted(1, 1, -1, -1);
    EXPECT_EQ(CountPixels(shown, shown.rect(), notFrame), CountPixels(shown, inside, notFrame))
        << "text painted over the frame";
    // The text fills the box from one inner edge to the other.
    const QRect ink = InkBox(shown, inside, fill);
    EXPECT_LE(ink.left(), 3);
    EXPECT_GE(ink.right(), shown.width() - 4);
  }
}

// --- The answer box: its selection -----------------------------------------

// Pixels of the box painted in the platform's selection colour.
int SelectionPixels(QLineEdit* box) {
  const QImage image = Rendered(box);
  const QPalette platform = QApplication::palette(box);
  const QColor active = platform.color(QPalette::Active, QPalette::Highlight);
  const QColor inactive = platform.color(QPalette::Inactive, QPalette::Highlight);
  return CountPixels(image, image.rect(),
                     [&](QColor c) { return Same(c, active) || Same(c, inactive); });
}

TEST_F(ControlLooksTest, AnswerBoxHidesItsSelectionWhileAnotherWindowIsActive) {
  Click(Form1->BitBtn1);
  Click(Form1->Edit1);
  Type("abc");
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(FocusedName(), "Edit1");
  QLineEdit* box = AnswerBox();
  ASSERT_EQ(box->selectedText(), QStringLiteral("abc"));
  EXPECT_GT(SelectionPixels(box), 0) << "a selection in the focused box must show";

  QWidget other;
  other.setWindowTitle(QStringLiteral("another window"));
  other.setGeometry(100, 100, 300, 200);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_FALSE(Form1->Edit1->Focused());
  EXPECT_EQ(SelectionPixels(box), 0) << "the selection shows in a box without the focus";

  // Back in the drill window the box has the focus again, and its selection shows.
  Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  ASSERT_TRUE(QTest::qWaitFor([] { return Form1->Edit1->Focused(); }, 2000));
  EXPECT_EQ(box->selectedText(), QStringLiteral("abc"));
  EXPECT_GT(SelectionPixels(box), 0);
}

// The box's own context menu takes the focus while it is open; what it would
// copy or delete stays highlighted meanwhile.
TEST_F(ControlLooksTest, AnswerBoxKeepsItsSelectionInSightUnderItsContextMenu) {
  Click(Form1->BitBtn1);
  Click(Form1->Edit1);
  Type("abc");
  Press(Qt::Key_A, Qt::ControlModifier);
  QLineEdit* box = AnswerBox();
  ASSERT_EQ(box->selectedText(), QStringLiteral("abc"));

  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(box, &request);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
  EXPECT_GT(SelectionPixels(box), 0);

  QApplication::activePopupWidget()->close();
  ASSERT_TRUE(QTest::qWaitFor([] { return Form1->Edit1->Focused(); }, 2000));
  EXPECT_EQ(FocusedName(), "Edit1");
  EXPECT_GT(SelectionPixels(box), 0);
}

// Entering the box by keyboard selects its whole text, so that typing replaces
// it; a click puts the cursor where it lands and selects nothing.
TEST_F(ControlLooksTest, AnswerBoxEnteredByTabSelectsAllByClickNothing) {
  Click(Form1->BitBtn1);
  Click(Form1->Edit1);
  Type("42");
  QLineEdit* box = AnswerBox();

  Form1->BitBtn1->SetFocus();
  Press(Qt::Key_Tab);
  ASSERT_EQ(FocusedName(), "Edit1");
  EXPECT_EQ(box->selectedText(), QStringLiteral("42"));
  EXPECT_GT(SelectionPixels(box), 0);

  Press(Qt::Key_Tab);
  ASSERT_EQ(FocusedName(), "BitBtn2");
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 4, 4));
  ASSERT_EQ(FocusedName(), "Edit1");
  EXPECT_FALSE(box->hasSelectedText());
  EXPECT_EQ(box->cursorPosition(), 2);
  EXPECT_EQ(SelectionPixels(box), 0);
}

// --- Labels -----------------------------------------------------------------

// A caption drawn by hand on one line with its tabs expanded, in the label's
// font, from the top-left corner of a box wider than any caption.
QImage ExpandedCaption(const TLabel* label, const QString& caption) {
  const QFont font = label->Font().ToQFont();
  QImage image(2000, QFontMetrics(font).height(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(image.rect(),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs, caption);
  return image;
}

struct TabbedCaption {
  const char* name;
  TLabel* (*label)();
};

// Tabs are expanded whatever the alignment.
const TabbedCaption kTabbedCaptions[] = {
    {"LeftAligned", [] { return Form1->Label7; }},
    {"Centred", [] { return Form1->Label4; }},
};

class TabbedCaptionTest : public ControlLooksTest,
                          public ::testing::WithParamInterface<TabbedCaption> {};

// A label is as wide as its caption paints, so none of the caption is cut
// off; a tab takes the text after it on to the next tab stop.
TEST_P(TabbedCaptionTest, LabelPaintsAllOfItsCaption) {
  TLabel* label = GetParam().label();
  const QString caption = QStringLiteral("1\t2");
  label->SetCaption(caption.toStdString());
  const QImage drawn = ExpandedCaption(label, caption);
  const QRect ink = InkBox(drawn, drawn.rect(), Qt::white);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(label->Width(), ink.right()) << "the label is narrower than its caption";
  EXPECT_EQ(label->Height(), QFontMetrics(label->Font().ToQFont()).height());

  // Painted over the window: what differs from the window without the label,
  // in the label's columns counted from its left edge.
  QWidget* client = Form1->ClientWidget();
  label->SetVisible(false);
  const QImage beneath = Rendered(client);
  label->SetVisible(true);
  const QImage shown = Rendered(client);
  QRect painted;
  for (int y = label->Top(); y < label->Top() + label->Height(); ++y) {
    for (int x = label->Left(); x < label->Left() + label->Width(); ++x) {
      if (!Same(shown.pixelColor(x, y), beneath.pixelColor(x, y))) {
        painted |= QRect(x - label->Left(), 0, 1, 1);
      }
    }
  }
  EXPECT_LE(painted.left(), ink.left() + 1);
  EXPECT_GE(painted.right(), ink.right() - 1) << "the end of the caption is cut off";

  // Nothing is painted between the text before the tab and the tab stop.
  const QRect before = InkBox(ExpandedCaption(label, QStringLiteral("1")), drawn.rect(), Qt::white);
  const QRect after = InkBox(
      drawn, QRect(before.right() + 1, 0, drawn.width(), drawn.height()) & drawn.rect(), Qt::white);
  // Else this caption could not tell an expanded tab from a blank.
  const QRect blanked =
      InkBox(ExpandedCaption(label, QStringLiteral("1 2")), drawn.rect(), Qt::white);
  ASSERT_GT(ink.right(), blanked.right());
  int between = 0;
  for (int y = label->Top(); y < label->Top() + label->Height(); ++y) {
    for (int x = before.right() + 2; x <= after.left() - 2; ++x) {
      if (!Same(shown.pixelColor(label->Left() + x, y), beneath.pixelColor(label->Left() + x, y))) {
        ++between;
      }
    }
  }
  EXPECT_EQ(between, 0);
}

INSTANTIATE_TEST_SUITE_P(Labels, TabbedCaptionTest, ::testing::ValuesIn(kTabbedCaptions),
                         [](const auto& instance) { return std::string(instance.param.name); });

// --- The instruction list ---------------------------------------------------

constexpr Qt::Key kClick = Qt::Key_unknown;
constexpr int kBelowTheLastLine = -1;

struct ListInput {
  const char* name;
  Qt::Key key;  // kClick for a click on line `clicked`
  Qt::KeyboardModifiers modifiers;
  int clicked;
  int highlighted;  // the line highlighted afterwards; before, it was line 2
};

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

const ListInput kListInputs[] = {
    {"ClickAnotherLine", kClick, kNone, 4, 4},
    {"ClickTheHighlightedLine", kClick, kNone, 2, 2},
    {"CtrlClickTheHighlightedLine", kClick, kCtrl, 2, 2},
    {"CtrlClickAnotherLine", kClick, kCtrl, 4, 4},
    {"ShiftClickAnotherLine", kClick, kShift, 4, 4},
    {"ClickBelowTheLastLine", kClick, kNone, kBelowTheLastLine, 2},
    {"CtrlClickBelowTheLastLine", kClick, kCtrl, kBelowTheLastLine, 2},
    {"Down", Qt::Key_Down, kNone, 0, 3},
    {"Up", Qt::Key_Up, kNone, 0, 1},
    {"Home", Qt::Key_Home, kNone, 0, 0},
    {"End", Qt::Key_End, kNone, 0, 5},
    {"CtrlDown", Qt::Key_Down, kCtrl, 0, 3},
    {"Space", Qt::Key_Space, kNone, 0, 2},
    {"CtrlSpace", Qt::Key_Space, kCtrl, 0, 2},
    {"CtrlA", Qt::Key_A, kCtrl, 0, 2},
};

class ListInputTest : public ControlLooksTest, public ::testing::WithParamInterface<ListInput> {};

// Once a line is highlighted one always is: clicks and keys only move the
// highlight, and do nothing else.
TEST_P(ListInputTest, KeepsExactlyOneLineHighlighted) {
  const ListInput& input = GetParam();
  QListWidget* list = List();
  QWidget* rows = list->viewport();
  QTest::mouseClick(rows, Qt::LeftButton, kNone, list->visualItemRect(list->item(2)).center());
  ASSERT_EQ(Form1->ListBox1->ItemIndex(), 2);

  if (input.key != kClick) {
    Press(input.key, input.modifiers);
  } else if (input.clicked == kBelowTheLastLine) {
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    const QPoint below(last.center().x(), last.bottom() + 8);
    ASSERT_LT(below.y(), rows->height()) << "no room below the last line";
    ASSERT_EQ(list->itemAt(below), nullptr);
    QTest::mouseClick(rows, Qt::LeftButton, input.modifiers, below);
  } else {
    QTest::mouseClick(rows, Qt::LeftButton, input.modifiers,
                      list->visualItemRect(list->item(input.clicked)).center());
  }
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), input.highlighted);
  EXPECT_EQ(list->selectedItems().size(), 1);
  EXPECT_EQ(FocusedName(), "ListBox1");
  EXPECT_FALSE(Form1->Edit1->Enabled());
  EXPECT_EQ(Form1->Label8->Caption(), "");
  EXPECT_TRUE(boxes_.requests.empty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, ListInputTest, ::testing::ValuesIn(kListInputs),
                         [](const auto& instance) { return std::string(instance.param.name); });

// --- Buttons ----------------------------------------------------------------

enum class Look { Raised, Pressed, Disabled };

struct CaptionPlace {
  const char* name;
  Look look;
  int freeWidth, freeHeight;  // the button's size less the caption's
  int left, top;              // where the caption must start
};

// Centred, with an odd pixel of room to the left of and above the caption;
// a caption larger than the button is cut equally at both sides.
const CaptionPlace kCaptionPlaces[] = {
    {"EvenRoom", Look::Raised, 40, 10, 20, 5},
    {"OddRoom", Look::Raised, 41, 11, 21, 6},
    {"TooWideByAnEvenCount", Look::Raised, -4, 10, -2, 5},
    {"TooWideByAnOddCount", Look::Raised, -5, 10, -2, 5},
    {"TooHighByAnEvenCount", Look::Raised, 40, -4, 20, -2},
    {"TooHighByAnOddCount", Look::Raised, 40, -5, 20, -2},
    // Pressed, the caption moves one pixel right and one down.
    {"Pressed", Look::Pressed, 41, 11, 22, 7},
    {"PressedTooWide", Look::Pressed, -4, 10, -1, 6},
    // Disabled it keeps its place; its highlight copy lies one pixel off.
    {"Disabled", Look::Disabled, 41, 11, 21, 6},
};

class CaptionPlaceTest : public ControlLooksTest,
                         public ::testing::WithParamInterface<CaptionPlace> {};

// The button painted with its caption is the button painted without one with
// the caption drawn in by hand at the expected place: nowhere else would all
// pixels match.
TEST_P(CaptionPlaceTest, CaptionStandsWhereItMust) {
  const CaptionPlace& place = GetParam();
  TBitBtn* button = Form1->BitBtn3;
  auto* widget = qobject_cast<QAbstractButton*>(button->Widget());
  ASSERT_NE(widget, nullptr);
  ASSERT_FALSE(widget->hasFocus());
  const QFontMetrics metrics(widget->font());
  const QString caption = QString::fromStdString(button->Caption());
  button->SetBounds(button->Left(), button->Top(),
                    metrics.horizontalAdvance(caption) + place.freeWidth,
                    metrics.height() + place.freeHeight);
  button->SetEnabled(place.look != Look::Disabled);
  widget->setDown(place.look == Look::Pressed);

  button->SetCaption("");
  QImage expected = Rendered(widget);
  button->SetCaption(caption.toStdString());
  const QImage shown = Rendered(widget);

  QPainter painter(&expected);
  painter.setFont(widget->font());
  const QPoint at(place.left, place.top + metrics.ascent());
  if (place.look == Look::Disabled) {
    painter.setPen(ToQColor(clBtnHighlight));
    painter.drawText(at + QPoint(1, 1), caption);
    painter.setPen(ToQColor(clBtnShadow));
  } else {
    painter.setPen(ToQColor(button->Font().Color()));
  }
  painter.drawText(at, caption);
  painter.end();
  EXPECT_TRUE(shown == expected) << "the caption is not at " << place.left << ", " << place.top;
}

INSTANTIATE_TEST_SUITE_P(Places, CaptionPlaceTest, ::testing::ValuesIn(kCaptionPlaces),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace

// SPDX-License-Identifier: MIT
// The form's surface as assistive technology sees it through Qt: its
// children, their roles, names and rectangles, hit testing, state, and what
// happens when a painted control changes or goes away.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QPainter>
#include <QScrollBar>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "accessible_form_fixture.h"
#include "platform/accessibility/accessible_surface.h"
#include "platform/core/exceptions.h"
#include "platform/shell/error_box.h"

namespace {

TEST_F(AccessibleFormTest, ListsTheControlsInReadingOrderWithRolesAndNames) {
  // Top to bottom, then left to right: not the order they were made in. A
  // native control with nothing to show and no name from its window has no
  // name at all; its control name is no word for a reader.
  struct Expected {
    const char* control;
    QAccessible::Role role;
    const char* name;
  };
  const Expected expected[] = {
      {"Image1", QAccessible::Graphic, ""},     {"BitBtn1", QAccessible::Button, "Оk!"},
      {"Label2", QAccessible::StaticText, "0"}, {"Label1", QAccessible::StaticText, "="},
      {"Edit1", QAccessible::EditableText, ""}, {"ListBox1", QAccessible::List, ""},
  };
  QAccessibleInterface* surface = SurfaceInterface();
  ASSERT_EQ(surface->childCount(), static_cast<int>(std::size(expected)));
  for (int index = 0; index < surface->childCount(); ++index) {
    const Expected& want = expected[index];
    SCOPED_TRACE(want.control);
    QAccessibleInterface* child = surface->child(index);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->isValid());
    EXPECT_EQ(Identity(child), want.control);
    EXPECT_EQ(child->role(), want.role);
    EXPECT_EQ(child->text(QAccessible::Name).toStdString(), want.name);
    EXPECT_EQ(child->parent(), surface);
    EXPECT_EQ(surface->indexOfChild(child), index);
    // Qt's list interface knows no window; ours must.
    if (!child->object()) {
      EXPECT_EQ(child->window(), surface->window());
    }
  }
  EXPECT_EQ(surface->child(-1), nullptr);
  EXPECT_EQ(surface->child(surface->childCount()), nullptr);
  EXPECT_EQ(surface->indexOfChild(nullptr), -1);
}

TEST_F(AccessibleFormTest, PaintedChildrenAreTheSameInterfaceEveryTime) {
  // Assistive technology holds on to an interface through its id, so a
  // second look must not make a new one.
  for (const char* control : {"Image1", "Label1", "Label2"}) {
    QAccessibleInterface* first = ChildNamed(control);
    EXPECT_EQ(ChildNamed(control), first) << control;
    EXPECT_EQ(QAccessible::accessibleInterface(QAccessible::uniqueId(first)), first);
  }
}

TEST_F(AccessibleFormTest, TheListShowsItsLinesAsItems) {
  QAccessibleInterface* list = ChildNamed("ListBox1");
  const std::vector<std::string> lines = list_->Items();
  ASSERT_EQ(list->childCount(), static_cast<int>(lines.size()));
  for (int row = 0; row < list->childCount(); ++row) {
    EXPECT_EQ(list->child(row)->role(), QAccessible::ListItem);
    EXPECT_EQ(list->child(row)->text(QAccessible::Name).toStdString(), lines[row]);
  }
}

TEST_F(AccessibleFormTest, ButtonNameFollowsItsCaption) {
  button_->SetCaption("Выход");
  EXPECT_EQ(ChildNamed("BitBtn1")->text(QAccessible::Name).toStdString(), "Выход");
}

TEST_F(AccessibleFormTest, SurfaceLiesInAWindowNamedByTheCaption) {
  QAccessibleInterface* window = SurfaceInterface()->parent();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->object(), form_->Widget());
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Дорвелик");
  EXPECT_EQ(SurfaceInterface()->role(), QAccessible::Client);
}

TEST_F(AccessibleFormTest, TheWindowNamesDescribesAndLeavesOutItsControls) {
  // What the window knows its controls mean: the box is the answer, its
  // description the task; the picture is decoration; "=" is a piece of the
  // text "0 =" that the factor speaks for, over both their boxes.
  edit_->SetAccessibleName("Ответ");
  edit_->SetAccessibleDescription("Задание: 2 × 5 =");
  picture_->SetAccessibleHidden(true);
  equals_->SetAccessibleHidden(true);
  factor_->SetAccessibleCovers({equals_});
  factor_->SetAccessibleName("0 =");
  factor_->SetAccessibleDescription("the task");

  QAccessibleInterface* surface = SurfaceInterface();
  EXPECT_EQ(surface->childCount(), 4);
  EXPECT_EQ(ChildNamed("Image1"), nullptr);
  EXPECT_EQ(ChildNamed("Label1"), nullptr);
  EXPECT_EQ(dynamic_cast<AccessibleSurface*>(surface)->InterfaceOf(*equals_), nullptr);

  QAccessibleInterface* box = ChildNamed("Edit1");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(QAccessible::Name).toStdString(), "Ответ");
  EXPECT_EQ(box->text(QAccessible::Description).toStdString(), "Задание: 2 × 5 =");

  QAccessibleInterface* task = ChildNamed("Label2");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->text(QAccessible::Name).toStdString(), "0 =");
  EXPECT_EQ(task->text(QAccessible::Description).toStdString(), "the task");
  const QRect factorBox(OnScreen(factor_->Left(), factor_->Top()),
                        QSize(factor_->Width(), factor_->Height()));
  const QRect equalsBox(OnScreen(equals_->Left(), equals_->Top()),
                        QSize(equals_->Width(), equals_->Height()));
  EXPECT_EQ(task->rect(), factorBox.united(equalsBox));
  // A point on the piece answers with the text it belongs to, one on the
  // picture with nothing.
  EXPECT_EQ(surface->childAt(equalsBox.center().x(), equalsBox.center().y()), task);
  const QPoint onPicture = OnScreen(590, 390);
  EXPECT_EQ(surface->childAt(onPicture.x(), onPicture.y()), nullptr);
}

TEST_F(AccessibleFormTest, ScrollBarsShowBesideTheSurfaceAndScrollIt) {
  // Too small a window scrolls its surface; a reader who cannot reach the
  // rest with a pointer needs the bars, and sets them as a value.
  QAccessibleInterface* window = SurfaceInterface()->parent();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->childCount(), 1);
  form_->SetBounds(100, 80, 300, 250);
  ASSERT_TRUE(WaitUntil([&] { return window->childCount() == 3; }));
  EXPECT_EQ(window->child(0), SurfaceInterface());
  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    QAccessibleInterface* bar = window->child(index);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::ScrollBar);
    EXPECT_EQ(bar->parent(), window);
    EXPECT_EQ(window->indexOfChild(bar), index);
    EXPECT_EQ(window->childAt(bar->rect().center().x(), bar->rect().center().y()), bar);
    QAccessibleValueInterface* value = bar->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_GT(value->maximumValue().toInt(), 0);
  }
  QAccessibleInterface* horizontal = window->child(1);
  ASSERT_GT(horizontal->rect().width(), horizontal->rect().height());
  const QRect before = SurfaceInterface()->rect();
  horizontal->valueInterface()->setCurrentValue(40);
  EXPECT_EQ(horizontal->valueInterface()->currentValue().toInt(), 40);
  EXPECT_EQ(SurfaceInterface()->rect().topLeft(), before.topLeft() - QPoint(40, 0));

  form_->SetBounds(100, 80, 640, 480);
  ASSERT_TRUE(WaitUntil([&] { return window->childCount() == 1; }));
  EXPECT_EQ(window->child(1), nullptr);
}

TEST_F(AccessibleFormTest, AControlsOwnScrollBarStaysWithTheControl) {
  auto* lines = list_->Widget()->findChild<QScrollBar*>();
  ASSERT_NE(lines, nullptr);
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(lines);
  ASSERT_NE(bar, nullptr);
  QAccessibleInterface* window = SurfaceInterface()->parent();
  EXPECT_NE(bar->parent(), window);
  EXPECT_EQ(window->indexOfChild(bar), -1);
}

TEST_F(AccessibleFormTest, PaintedChildrenReportTheirBoundsOnScreen) {
  // The window is not at the screen's corner, so the surface's own
  // coordinates would be wrong; moving it must move the rectangles.
  for (const QPoint windowAt : {QPoint(100, 80), QPoint(230, 150)}) {
    form_->Widget()->move(windowAt);
    ASSERT_TRUE(WaitUntil([&] { return form_->Widget()->pos() == windowAt; }));
    ASSERT_NE(OnScreen(0, 0), QPoint(0, 0));
    for (const TGraphicControl* control : {static_cast<const TGraphicControl*>(picture_),
                                           static_cast<const TGraphicControl*>(equals_),
                                           static_cast<const TGraphicControl*>(factor_)}) {
      SCOPED_TRACE(control->Name());
      const QRect expected(OnScreen(control->Left(), control->Top()),
                           QSize(control->Width(), control->Height()));
      EXPECT_EQ(ChildNamed(control->Name())->rect(), expected);
    }
  }
}

TEST_F(AccessibleFormTest, ChildAtPrefersNativeControlsThenTheLastPainting) {
  struct Case {
    const char* what;
    QPoint at;  // in the surface's coordinates
    const char* expected;
  };
  const Case cases[] = {
      {"a button over the picture", {30, 30}, "BitBtn1"},
      {"a label over the picture", {equals_->Left() + 2, equals_->Top() + 2}, "Label1"},
      {"the picture alone", {590, 390}, "Image1"},
      {"inside the list, on its inner viewport", {490, 260}, "ListBox1"},
      {"the surface outside every control", {620, 450}, "(none)"},
      {"off the surface", {-5, -5}, "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QPoint at = OnScreen(c.at.x(), c.at.y());
    EXPECT_EQ(Identity(SurfaceInterface()->childAt(at.x(), at.y())), c.expected);
  }
}

TEST_F(AccessibleFormTest, ChildAtLooksThroughHiddenControls) {
  button_->SetVisible(false);
  equals_->SetVisible(false);
  for (const QPoint at : {QPoint(30, 30), QPoint(equals_->Left() + 2, equals_->Top() + 2)}) {
    const QPoint onScreen = OnScreen(at.x(), at.y());
    EXPECT_EQ(Identity(SurfaceInterface()->childAt(onScreen.x(), onScreen.y())), "Image1");
  }
}

TEST_F(AccessibleFormTest, PaintedStateFollowsTheControlAndTheWindow) {
  QAccessibleInterface* label = ChildNamed("Label1");
  EXPECT_FALSE(label->state().invisible);
  EXPECT_FALSE(label->state().disabled);

  equals_->SetEnabled(false);
  EXPECT_TRUE(label->state().disabled);
  equals_->SetEnabled(true);

  equals_->SetVisible(false);
  EXPECT_TRUE(label->state().invisible);
  equals_->SetVisible(true);
  EXPECT_FALSE(label->state().invisible);

  form_->Hide();
  EXPECT_TRUE(label->state().invisible);
  EXPECT_TRUE(label->isValid());
}

TEST_F(AccessibleFormTest, CaptionChangeShowsThroughTheSameInterface) {
  QAccessibleInterface* label = ChildNamed("Label2");
  const int oldWidth = label->rect().width();
  factor_->SetCaption("100");
  EXPECT_EQ(ChildNamed("Label2"), label);
  EXPECT_EQ(label->text(QAccessible::Name).toStdString(), "100");
  EXPECT_EQ(label->text(kControlNameText).toStdString(), "Label2");
  // The label has grown to its new text, and the rectangle with it.
  EXPECT_EQ(label->rect().width(), factor_->Width());
  EXPECT_GT(label->rect().width(), oldWidth);
}

// A label that always lives in the same storage, the way the allocator often
// hands a freed block to the next object of its size; one at a time.
alignas(std::max_align_t) unsigned char recycledStorage[512];

class TRecycledLabel final : public TLabel {
 public:
  using TLabel::TLabel;
  static void* operator new(std::size_t) { return recycledStorage; }
  static void operator delete(void*) {}
};
static_assert(sizeof(TRecycledLabel) <= sizeof(recycledStorage));

TEST_F(AccessibleFormTest, DestroyedLabelIsInvalidAndNotTakenForItsSuccessor) {
  auto* doomed = new TRecycledLabel(form_.get());
  doomed->SetName("Label9");
  doomed->SetParent(form_.get());
  doomed->SetCaption("8");
  QAccessibleInterface* label = ChildNamed("Label9");
  ASSERT_EQ(Identity(label), "Label9");
  const QAccessible::Id id = QAccessible::uniqueId(label);
  delete doomed;

  // Still there for whoever held it, but it says it is gone.
  ASSERT_EQ(QAccessible::accessibleInterface(id), label);
  EXPECT_FALSE(label->isValid());
  EXPECT_TRUE(label->state().invalid);
  EXPECT_TRUE(label->text(QAccessible::Name).isEmpty());
  EXPECT_TRUE(label->text(kControlNameText).isEmpty());
  EXPECT_TRUE(label->rect().isNull());
  EXPECT_EQ(SurfaceInterface()->indexOfChild(label), -1);
  EXPECT_EQ(SurfaceInterface()->childCount(), 6);
  EXPECT_EQ(ChildNamed("Label9"), nullptr);

  // The next label takes the same memory; it must get an interface of its
  // own, and the old one must stay dead.
  auto* successor = new TRecycledLabel(form_.get());
  ASSERT_EQ(static_cast<void*>(successor), static_cast<void*>(recycledStorage));
  successor->SetName("Label10");
  successor->SetParent(form_.get());
  successor->SetCaption("7");
  QAccessibleInterface* fresh = ChildNamed("Label10");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, label);
  EXPECT_EQ(Identity(fresh), "Label10");
  EXPECT_EQ(fresh->text(QAccessible::Name).toStdString(), "7");
  EXPECT_FALSE(label->isValid());
}

TEST_F(AccessibleFormTest, PaintedInterfacesGoWithTheForm) {
  const QAccessible::Id picture = QAccessible::uniqueId(ChildNamed("Image1"));
  const QAccessible::Id label = QAccessible::uniqueId(ChildNamed("Label1"));
  const QAccessible::Id surface = QAccessible::uniqueId(SurfaceInterface());
  form_.reset();
  EXPECT_EQ(QAccessible::accessibleInterface(picture), nullptr);
  EXPECT_EQ(QAccessible::accessibleInterface(label), nullptr);
  EXPECT_EQ(QAccessible::accessibleInterface(surface), nullptr);
}

// A painted control whose text cannot be had.
class TBrokenText final : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  void Paint(QPainter&) override {}
  std::string AccessibleText() const override { throw EConvertError("no text to be had"); }
};

class RecordingPresenter final : public MessageBoxPresenter {
 public:
  void Show(const MessageBoxRequest& request) override { texts.push_back(request.text); }
  std::vector<std::string> texts;
};

TEST_F(AccessibleFormTest, AnErrorInOurCodeIsShownNotThrownIntoQt) {
  auto* broken = new TBrokenText(form_.get());
  broken->SetName("Broken1");
  broken->SetParent(form_.get());
  RecordingPresenter presenter;
  SetMessageBoxPresenter(&presenter);
  const QString name = ChildNamed("Broken1")->text(QAccessible::Name);
  SetMessageBoxPresenter(nullptr);
  EXPECT_TRUE(name.isEmpty());
  EXPECT_EQ(presenter.texts, std::vector<std::string>{"no text to be had."});
  EXPECT_EQ(Identity(ChildNamed("Broken1")), "Broken1");
}

}  // namespace

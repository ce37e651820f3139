// SPDX-License-Identifier: MIT
// What assistive technology is told when a label's caption changes. Qt hands
// events on only while accessibility is active, which takes a real AT-SPI
// bus: with_atspi.sh provides one. Our update handler then takes the events
// instead of the bus, so the tests see exactly what would have been sent.
#include <QAccessible>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "accessible_form_fixture.h"

namespace {

struct Sent {
  QAccessible::Event type;
  QAccessibleInterface* interface;
  std::string name;  // the interface's name when the event went out
};

std::vector<Sent>* recorded = nullptr;

void Record(QAccessibleEvent* event) {
  const QAccessible::Event type = event->type();
  if (!recorded || (type != QAccessible::NameChanged && type != QAccessible::ObjectShow &&
                    type != QAccessible::ObjectHide))
    return;
  QAccessibleInterface* interface = event->accessibleInterface();
  recorded->push_back({type, interface,
                       interface ? interface->text(QAccessible::Name).toStdString()
                                 : std::string("(no interface)")});
}

class AccessibleEventTest : public AccessibleFormTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WaitUntil(&QAccessible::isActive, 20000))
        << "accessibility did not become active: no AT-SPI bus reached the program";
    AccessibleFormTest::SetUp();
    recorded = &all_;
    previous_ = QAccessible::installUpdateHandler(Record);
  }
  void TearDown() override {
    QAccessible::installUpdateHandler(previous_);
    recorded = nullptr;
  }

  // The events of one kind, in the order they went out.
  std::vector<Sent> SentOf(QAccessible::Event type) const {
    std::vector<Sent> sent;
    for (const Sent& event : all_)
      if (event.type == type) sent.push_back(event);
    return sent;
  }

  std::vector<Sent> all_;

 private:
  QAccessible::UpdateHandler previous_ = nullptr;
};

TEST_F(AccessibleEventTest, CaptionChangeNamesTheLabelThatChanged) {
  // As a new pair is put up: the right factor, then the left one.
  factor_->SetCaption("3");
  equals_->SetCaption("5");
  const auto sent = SentOf(QAccessible::NameChanged);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].interface, ChildNamed("Label2"));
  EXPECT_EQ(sent[0].name, "3");
  EXPECT_EQ(sent[1].interface, ChildNamed("Label1"));
  EXPECT_EQ(sent[1].name, "5");
}

TEST_F(AccessibleEventTest, EmptiedCaptionIsAChangeToo) {
  factor_->SetCaption("");
  const auto sent = SentOf(QAccessible::NameChanged);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].interface, ChildNamed("Label2"));
  EXPECT_EQ(sent[0].name, "");
}

TEST_F(AccessibleEventTest, NothingIsSentForALabelStillBeingRead) {
  factor_->BeginLoading();
  factor_->SetCaption("9");
  factor_->Loaded();
  EXPECT_TRUE(SentOf(QAccessible::NameChanged).empty());
  EXPECT_EQ(ChildNamed("Label2")->text(QAccessible::Name).toStdString(), "9");
}

TEST_F(AccessibleEventTest, ANameTheWindowGivesIsTheOneSent) {
  // The task as a reader hears it, where the screen shows its pieces.
  factor_->SetAccessibleName("2 × 5 =");
  const auto names = SentOf(QAccessible::NameChanged);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].interface, ChildNamed("Label2"));
  EXPECT_EQ(names[0].name, "2 × 5 =");
  factor_->SetAccessibleName("2 × 5 =");
  EXPECT_EQ(SentOf(QAccessible::NameChanged).size(), 1u) << "the same name again is no change";
}

TEST_F(AccessibleEventTest, AnAnnouncementIsANotificationThatShowsEachTime) {
  // Screen readers speak a notification as it comes into view; the second
  // announcement must come into view again, with its own text.
  QAccessibleInterface* window = SurfaceInterface()->parent();
  AnnounceToAssistiveTechnology(*form_, "Задание: 4 × 3 =");
  AnnounceToAssistiveTechnology(*form_, "Задание: 7 × 0 =");
  struct Expected {
    QAccessible::Event type;
    const char* name;
  };
  const Expected expected[] = {{QAccessible::ObjectShow, "Задание: 4 × 3 ="},
                               {QAccessible::ObjectHide, "Задание: 7 × 0 ="},
                               {QAccessible::ObjectShow, "Задание: 7 × 0 ="}};
  std::vector<Sent> shown;
  for (const Sent& event : all_)
    if (event.type != QAccessible::NameChanged) shown.push_back(event);
  ASSERT_EQ(shown.size(), std::size(expected));
  QAccessibleInterface* announcement = shown[0].interface;
  ASSERT_NE(announcement, nullptr);
  for (std::size_t index = 0; index < shown.size(); ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(shown[index].type, expected[index].type);
    EXPECT_EQ(shown[index].interface, announcement);
    EXPECT_EQ(shown[index].name, expected[index].name);
  }
  EXPECT_EQ(announcement->role(), QAccessible::Notification);
  EXPECT_FALSE(announcement->state().invisible);
  EXPECT_EQ(announcement->parent(), window);
  EXPECT_EQ(window->child(window->childCount() - 1), announcement);
  EXPECT_EQ(window->indexOfChild(announcement), window->childCount() - 1);
}

TEST_F(AccessibleEventTest, NothingIsAnnouncedForAWindowNotShown) {
  form_->Hide();
  AnnounceToAssistiveTechnology(*form_, "Задание: 4 × 3 =");
  EXPECT_TRUE(SentOf(QAccessible::ObjectShow).empty());
}

}  // namespace

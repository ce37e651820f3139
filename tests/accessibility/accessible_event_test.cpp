// SPDX-License-Identifier: MIT
// What assistive technology is told when a label's caption changes. Qt hands
// events on only while accessibility is active, which takes a real AT-SPI
// bus: with_atspi.sh provides one. Our update handler then takes the events
// instead of the bus, so the tests see exactly what would have been sent.
#include <QAccessible>
#include <string>
#include <vector>

#include "accessible_form_fixture.h"

namespace {

struct Sent {
  QAccessibleInterface* interface;
  std::string name;  // the interface's name when the event went out
};

std::vector<Sent>* nameChanges = nullptr;

void RecordNameChanges(QAccessibleEvent* event) {
  if (!nameChanges || event->type() != QAccessible::NameChanged) return;
  QAccessibleInterface* interface = event->accessibleInterface();
  nameChanges->push_back({interface, interface ? interface->text(QAccessible::Name).toStdString()
                                               : std::string("(no interface)")});
}

class AccessibleEventTest : public AccessibleFormTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WaitUntil(&QAccessible::isActive, 20000))
        << "accessibility did not become active: no AT-SPI bus reached the program";
    AccessibleFormTest::SetUp();
    nameChanges = &sent_;
    previous_ = QAccessible::installUpdateHandler(RecordNameChanges);
  }
  void TearDown() override {
    QAccessible::installUpdateHandler(previous_);
    nameChanges = nullptr;
  }

  std::vector<Sent> sent_;

 private:
  QAccessible::UpdateHandler previous_ = nullptr;
};

TEST_F(AccessibleEventTest, CaptionChangeNamesTheLabelThatChanged) {
  // As a new pair is put up: the right factor, then the left one.
  factor_->SetCaption("3");
  equals_->SetCaption("5");
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_EQ(sent_[0].interface, Child(3));
  EXPECT_EQ(sent_[0].name, "3");
  EXPECT_EQ(sent_[1].interface, Child(1));
  EXPECT_EQ(sent_[1].name, "5");
}

TEST_F(AccessibleEventTest, EmptiedCaptionIsAChangeToo) {
  factor_->SetCaption("");
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].interface, Child(3));
  EXPECT_EQ(sent_[0].name, "");
}

TEST_F(AccessibleEventTest, NothingIsSentForALabelStillBeingRead) {
  factor_->BeginLoading();
  factor_->SetCaption("9");
  factor_->Loaded();
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(Child(3)->text(QAccessible::Name).toStdString(), "9");
}

}  // namespace

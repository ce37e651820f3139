// SPDX-License-Identifier: MIT
// AccessibleFormScrollBar: one of the bars with which a form's window scrolls
// its client surface, as assistive technology sees it: a scroll bar whose
// value is how far the surface is scrolled, in pixels, and which a reader can
// set. It is a child of the form's window, beside the surface, so that the
// tree up from it and down from the window agree; the widgets Qt keeps
// between the window and its bars are no business of a reader's.
#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class FormWindow;
class QScrollBar;

class AccessibleFormScrollBar final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  // The interface of `bar` where it is one of the scroll bars of a form's
  // window; nullptr for any other scroll bar, such as a list box's.
  static QAccessibleInterface* Create(QScrollBar* bar);

  QAccessibleInterface* parent() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  AccessibleFormScrollBar(QScrollBar* bar, FormWindow* window);
  QScrollBar* Bar() const;

  FormWindow* window_;
};

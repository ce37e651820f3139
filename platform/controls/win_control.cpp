// SPDX-License-Identifier: MIT
#include "platform/controls/win_control.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Children go first while this control's widget still exists.
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
  delete widget_;
}

void TWinControl::SetWidget(QWidget* widget) {
  widget_ = widget;
  widget_->setObjectName(QString::fromStdString(Name()));
}

void TWinControl::AccessibleTextsChanged() {
  // Qt reads them from the widget and tells assistive technology of a change.
  if (!widget_) return;
  widget_->setAccessibleName(QString::fromStdString(AccessibleName()));
  widget_->setAccessibleDescription(QString::fromStdString(AccessibleDescription()));
}

void TWinControl::NameChanged() {
  if (widget_) widget_->setObjectName(QString::fromStdString(Name()));
}

void TWinControl::SetParent(TWinControl* parent) {
  TControl::SetParent(parent);
  if (!widget_) return;
  widget_->setParent(parent ? parent->ClientWidget() : nullptr);
  widget_->setGeometry(ToQRect(BoundsRect()));
  widget_->setVisible(Visible() && parent);
}

bool TWinControl::Focused() const { return widget_ && widget_->hasFocus(); }

void TWinControl::SetFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void TWinControl::InvalidateRect(const TRect& rect) {
  if (QWidget* client = ClientWidget()) {
    client->update(rect.Left, rect.Top, rect.Width(), rect.Height());
  }
}

void TWinControl::Invalidate() {
  if (widget_) widget_->update();
}

const PropertyTable& TWinControl::Properties() const {
  using P = PropertiesOf<TWinControl>;
  static const Property own[] = {
      P::Integer("TabOrder", &TWinControl::tabOrder_),
      P::Boolean("TabStop", &TWinControl::tabStop_),
  };
  static const PropertyTable table(&TControl::Properties(), own);
  return table;
}

void TWinControl::BoundsChanged(const TRect&) {
  if (widget_) widget_->setGeometry(ToQRect(BoundsRect()));
}

void TWinControl::VisibleChanged() {
  if (widget_ && Parent()) widget_->setVisible(Visible());
}

void TWinControl::EnabledChanged() {
  if (widget_) widget_->setEnabled(Enabled());
}

void TWinControl::Loaded() {
  TControl::Loaded();
  FontChanged();
}

void TWinControl::FontChanged() {
  // The description sets a font's name, height and style one by one; the
  // widget gets the finished font once, in Loaded, rather than loading and
  // laying its text out in every font in between.
  if (widget_ && !Loading()) widget_->setFont(Font().ToQFont());
}

void TWinControl::ApplyColorsToWidget() {
  if (!widget_) return;
  QPalette palette = widget_->palette();
  const QColor fill = ToQColor(Color());
  const QColor text = ToQColor(Font().Color());
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, fill);
    palette.setColor(group, QPalette::Window, fill);
  }
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Text, text);
  }
  widget_->setPalette(palette);
}

void TWinControl::InsertControl(TControl* control) { controls_.push_back(control); }

void TWinControl::RemoveControl(TControl* control) {
  const auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it != controls_.end()) controls_.erase(it);
  InvalidateRect(control->BoundsRect());
}

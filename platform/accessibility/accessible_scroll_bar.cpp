// SPDX-License-Identifier: MIT
#include "platform/accessibility/accessible_scroll_bar.h"

#include <QScrollBar>

#include "platform/core/guarded_call.h"
#include "platform/forms/form_window.h"

namespace {

// The form's window whose scroller owns `bar`, or nullptr.
FormWindow* WindowScrolledBy(QScrollBar* bar) {
  // Climbs from the bar's parent, and the nearest FormScroller decides: a bar of its own maps to
  // the scroller's parent window, while any other bar beneath it, such as a list box's, gives
  // nullptr without searching further up.
  for (QWidget* widget = bar->parentWidget(); widget; widget = widget->parentWidget()) {
    auto* scroller = dynamic_cast<FormScroller*>(widget);
    if (!scroller) continue;
    if (bar != scroller->horizontalScrollBar() && bar != scroller->verticalScrollBar())
      return nullptr;
    return dynamic_cast<FormWindow*>(scroller->parentWidget());
  }
  return nullptr;
}

}  // namespace

// A nullptr here makes CreateInterface return nullptr, so Qt falls back to its plain interface for
// the bar.
QAccessibleInterface* AccessibleFormScrollBar::Create(QScrollBar* bar) {
  FormWindow* window = WindowScrolledBy(bar);
  return window ? new AccessibleFormScrollBar(bar, window) : nullptr;
}

AccessibleFormScrollBar::AccessibleFormScrollBar(QScrollBar* bar, FormWindow* window)
    : QAccessibleWidget(bar, QAccessible::ScrollBar), window_(window) {}

QScrollBar* AccessibleFormScrollBar::Bar() const { return static_cast<QScrollBar*>(widget()); }

QAccessibleInterface* AccessibleFormScrollBar::parent() const {
  // The window outlives its bars, which are its descendants.
  return QAccessible::queryAccessibleInterface(window_);
}

// Readers reach the value methods only through this cast; without it they would see a scroll bar
// with no value to read or set.
void* AccessibleFormScrollBar::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QVariant AccessibleFormScrollBar::currentValue() const { return Bar()->value(); }

// A value outside the range is clamped by QScrollBar::setValue, and a non-numeric variant converts
// to 0.
void AccessibleFormScrollBar::setCurrentValue(const QVariant& value) {
  // A reader's request comes from another process over Qt's bridge.
  CallGuarded([&] { Bar()->setValue(value.toInt()); });
}

QVariant AccessibleFormScrollBar::maximumValue() const { return Bar()->maximum(); }
QVariant AccessibleFormScrollBar::minimumValue() const { return Bar()->minimum(); }
QVariant AccessibleFormScrollBar::minimumStepSize() const { return Bar()->singleStep(); }

// SPDX-License-Identifier: MIT
#include "platform/controls/edit_widget.h"

#include <QPainter>

#include "platform/shell/guarded_call.h"

EditWidget::EditWidget(QWidget* parent) : QLineEdit(parent) {
  setTextMargins(0, 0, 0, 0);
  SetFlat(false);
}

void EditWidget::SetFlat(bool flat) {
  flat_ = flat;
  // The frame is ours: Qt's would differ from style to style.
  setFrame(!flat);
  setContentsMargins(flat ? QMargins(1, 1, 1, 1) : QMargins());
  update();
}

void EditWidget::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!flat_) return;
  CallGuarded([this] {
    QPainter painter(this);
    painter.setPen(frameColor_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  });
}

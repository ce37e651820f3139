// SPDX-License-Identifier: MIT
#include "platform/controls/edit_widget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPalette>

#include "platform/core/guarded_call.h"

namespace {

// QLineEdit lays its text out this far inside its contents, whatever its
// text margins say: 2 pixels on either side and 1 above and below.
constexpr int kLineEditSideMargin = 2;
constexpr int kLineEditTopMargin = 1;

}  // namespace

EditWidget::EditWidget(QWidget* parent) : QLineEdit(parent) {
  // Text margins of the same size the other way cancel the line edit's own,
  // so the text starts right inside the frame. Qt keeps laying out, scrolling
  // and hit-testing the text in that one rectangle, so the cursor and the
  // mouse still agree with what is painted.
  setTextMargins(-kLineEditSideMargin, -kLineEditTopMargin, -kLineEditSideMargin,
                 -kLineEditTopMargin);
  // The box grows with the window; its one line stays at the top.
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetFlat(false);
  ApplySelectionColors();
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
  CallGuardedDeferred([this] {
    QPainter painter(this);
    PaintFrame(painter);
  });
}

void EditWidget::PaintFrame(QPainter& painter) {
  painter.setPen(frameColor_);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void EditWidget::focusInEvent(QFocusEvent* event) {
  ShowSelection(true);
  QLineEdit::focusInEvent(event);
}

void EditWidget::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The box's own context menu takes the focus only while it is open; the
  // selection it works on stays in sight meanwhile.
  if (event->reason() != Qt::PopupFocusReason) ShowSelection(false);
}

void EditWidget::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  // Our fill or text colour changed, or the desktop's scheme did.
  if (event->type() == QEvent::PaletteChange) ApplySelectionColors();
}

void EditWidget::ShowSelection(bool shown) {
  if (selectionShown_ == shown) return;
  selectionShown_ = shown;
  ApplySelectionColors();
}

// Qt keeps the selection of a box that loses the focus to another window and
// paints it all the same. Hidden, it is painted in the box's own fill and text
// colours, so it looks like the rest of the text; it is still there, and shows
// again when the focus comes back.
void EditWidget::ApplySelectionColors() {
  const QPalette platform = QApplication::palette(this);
  QPalette colors = palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    colors.setColor(group, QPalette::Highlight,
                    selectionShown_ ? platform.color(group, QPalette::Highlight)
                                    : colors.color(group, QPalette::Base));
    colors.setColor(group, QPalette::HighlightedText,
                    selectionShown_ ? platform.color(group, QPalette::HighlightedText)
                                    : colors.color(group, QPalette::Text));
  }
  // Unchanged colours make no change event, so this does not come back here.
  setPalette(colors);
}

// SPDX-License-Identifier: MIT
#include "platform/controls/button_widget.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include "platform/core/guarded_call.h"
#include "platform/graphics/colors.h"

namespace {

// The room before a centred caption, out of `room` pixels left over on the
// face: half, with an odd pixel going before the caption rather than after.
// A caption larger than the face has negative room and is cut equally at both
// sides; there an odd pixel is cut after it.
int LeadingShare(int room) { return room >= 0 ? (room + 1) / 2 : -(-room / 2); }

}  // namespace

// Opaque painting skips Qt's background clear; PaintFace fills the whole rectangle first.
ButtonWidget::ButtonWidget(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ButtonWidget::SetCaptionColor(const QColor& color) {
  captionColor_ = color;
  update();
}

QSize ButtonWidget::sizeHint() const { return QSize(75, 25); }

void ButtonWidget::paintEvent(QPaintEvent*) {
  CallGuardedDeferred([this] {
    QPainter painter(this);
    PaintFace(painter);
    PaintCaption(painter);
  });
}

void ButtonWidget::PaintFace(QPainter& painter) {
  QRect face = rect();
  painter.fillRect(face, ToQColor(clBtnFace));
  const QColor frame = ToQColor(clWindowFrame);
  const QColor shadow = ToQColor(clBtnShadow);
  const QColor highlight = ToQColor(clBtnHighlight);

  // drawRect with a one-pixel pen covers one pixel more than its rectangle each way, hence the
  // trim: a 75 by 25 face is outlined on x 0 to 74, y 0 to 24.
  auto frameRect = [&painter](const QRect& box, const QColor& color) {
    painter.setPen(color);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
  };
  // Top-left and bottom-right edges of a 1-pixel bevel.
  auto bevel = [&painter](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
    // Top-left strokes stop a pixel short, so the bottom-right colour takes both far corners.
    painter.setPen(topLeft);
    painter.drawLine(box.left(), box.bottom() - 1, box.left(), box.top());
    painter.drawLine(box.left(), box.top(), box.right() - 1, box.top());
    painter.setPen(bottomRight);
    painter.drawLine(box.right(), box.top(), box.right(), box.bottom());
    painter.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
  };

  // Focused: an outer frame, and everything else one pixel further in.
  if (hasFocus()) {
    frameRect(face, frame);
    face.adjust(1, 1, -1, -1);
  }
  // Pressed is a flat shadow outline; raised is two nested bevels, the inner one pixel in.
  if (isDown()) {
    frameRect(face, shadow);
  } else {
    bevel(face, highlight, frame);
    bevel(face.adjusted(1, 1, -1, -1), ToQColor(clBtnFace), shadow);
  }
  if (hasFocus()) {
    QPen dotted(ToQColor(clBtnText), 1, Qt::DotLine);
    painter.setPen(dotted);
    // At 75 by 25 this outline covers x 4 to 70 and y 4 to 20, four pixels clear of each edge.
    painter.drawRect(rect().adjusted(4, 4, -5, -5));
  }
}

void ButtonWidget::PaintCaption(QPainter& painter) {
  const QFontMetrics metrics(font());
  const int width = metrics.horizontalAdvance(text());
  const int height = metrics.height();
  int x = LeadingShare(this->width() - width);
  int y = LeadingShare(this->height() - height);
  if (isDown()) {
    ++x;
    ++y;
  }
  painter.setFont(font());
  // drawText places text by its baseline, so the top found above is moved down by the ascent.
  const int baseline = y + metrics.ascent();
  if (isEnabled()) {
    painter.setPen(captionColor_);
    painter.drawText(x, baseline, text());
  } else {
    // Disabled: a highlight copy one pixel down and right under a shadow copy gives the embossed
    // look.
    painter.setPen(ToQColor(clBtnHighlight));
    painter.drawText(x + 1, baseline + 1, text());
    painter.setPen(ToQColor(clBtnShadow));
    painter.drawText(x, baseline, text());
  }
}

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A held key's repeats are dropped, so holding it gives one click; the key is not passed to
      // the base class.
      if (!event->isAutoRepeat()) click();
      return;
    case Qt::Key_Right:
    case Qt::Key_Down:
      focusNextChild();
      return;
    case Qt::Key_Left:
    case Qt::Key_Up:
      focusPreviousChild();
      return;
    default:
      QAbstractButton::keyPressEvent(event);
  }
}

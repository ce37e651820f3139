// SPDX-License-Identifier: MIT
// ButtonWidget: the classic push-button face painted by hand: raised 3-D
// edges, a flat pressed look with the caption one pixel down and right, a
// focus frame with a dotted rectangle, and an embossed caption when disabled.
// Enter and Space press it; the arrow keys move the focus on.
#pragma once

#include <QAbstractButton>
#include <QColor>

class ButtonWidget : public QAbstractButton {
 public:
  explicit ButtonWidget(QWidget* parent = nullptr);

  void SetCaptionColor(const QColor& color);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  // The two steps of a paint, each replaceable on its own; the paint entry
  // point stays the one guarded place where Qt calls in.
  virtual void PaintFace(QPainter& painter);
  virtual void PaintCaption(QPainter& painter);

 private:
  QColor captionColor_;
};

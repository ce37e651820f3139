// SPDX-License-Identifier: MIT
// ButtonWidget: the classic push-button face painted by hand: raised 3-D
// edges, a flat pressed look with the caption one pixel down and right, a
// focus frame with a dotted rectangle, and an embossed caption when disabled.
// Enter and Space press it; the arrow keys move the focus on.
#pragma once

#include <QAbstractButton>
#include <QColor>

class ButtonWidget final : public QAbstractButton {
 public:
  explicit ButtonWidget(QWidget* parent = nullptr);

  void SetCaptionColor(const QColor& color);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PaintFace(QPainter& painter);
  void PaintCaption(QPainter& painter);

  QColor captionColor_;
};

// SPDX-License-Identifier: MIT
// EditWidget: the line edit behind TEdit, drawing the flat 1-pixel frame
// itself so that the box looks the same whatever the desktop's style.
#pragma once

#include <QColor>
#include <QLineEdit>

class EditWidget final : public QLineEdit {
 public:
  explicit EditWidget(QWidget* parent = nullptr);

  void SetFlat(bool flat);
  void SetFrameColor(const QColor& color) { frameColor_ = color; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool flat_ = false;
  QColor frameColor_;
};

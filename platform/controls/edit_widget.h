// SPDX-License-Identifier: MIT
// EditWidget: the line edit behind TEdit. It draws the flat 1-pixel frame
// itself so that the box looks the same whatever the desktop's style, puts
// its one line of text at the top left right inside the frame, with no inner
// margins, and shows its selection only while it has the focus. Qt does all
// the editing.
#pragma once

#include <QColor>
#include <QLineEdit>

class EditWidget : public QLineEdit {
 public:
  explicit EditWidget(QWidget* parent = nullptr);

  void SetFlat(bool flat);
  void SetFrameColor(const QColor& color) { frameColor_ = color; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The flat frame over what Qt painted; replaceable on its own.
  virtual void PaintFrame(QPainter& painter);

 private:
  void ShowSelection(bool shown);
  void ApplySelectionColors();

  bool flat_ = false;
  bool selectionShown_ = false;
  QColor frameColor_;
};

// SPDX-License-Identifier: MIT
// The Qt widgets behind a TForm:
//   FormWindow    the top-level window; it turns the window manager's close
//                 request into the form's own close operation and reports
//                 every change of size, position and state to the form;
//   FormScroller  fills the window and scrolls the client area with the
//                 platform's scroll bars when the window is too small for
//                 the controls;
//   FormSurface   the scrolled client surface, on which the painted controls
//                 are drawn and the native controls lie.
#pragma once

#include <QAbstractScrollArea>
#include <QWidget>

class TForm;

class FormWindow final : public QWidget {
 public:
  explicit FormWindow(TForm& form);
  TForm& Form() const { return form_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  TForm& form_;
};

class FormScroller final : public QAbstractScrollArea {
 public:
  explicit FormScroller(QWidget* parent);

  // The widget that scrolls; it lies on the viewport.
  void SetContents(QWidget* contents) { contents_ = contents; }

  // Shows exactly the bars asked for, with ranges that let `contentSize`
  // scroll through a viewport of `clientSize`.
  void Arrange(bool horizontal, bool vertical, QSize clientSize, QSize contentSize);

  int BarWidth() const;
  int BarHeight() const;

 protected:
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FollowBars();

  QWidget* contents_ = nullptr;
};

class FormSurface final : public QWidget {
 public:
  FormSurface(TForm& form, QWidget* parent);
  TForm& Form() const { return form_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TForm& form_;
};

// SPDX-License-Identifier: MIT
// FormWindow and FormSurface: the Qt widgets behind a TForm. The window turns
// the window manager's close request into the form's own close operation; the
// surface is the client area on which the painted controls are drawn.
#pragma once

#include <QWidget>

class TForm;

class FormWindow final : public QWidget {
 public:
  explicit FormWindow(TForm& form);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TForm& form_;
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

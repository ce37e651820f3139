// SPDX-License-Identifier: MIT
// FormWindow: the Qt top-level widget behind a TForm. It turns the window
// manager's close request into the form's own close operation.
#pragma once

#include <QWidget>

class TForm;

class FormWindow final : public QWidget {
 public:
  explicit FormWindow(TForm& form);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TForm& form_;
};

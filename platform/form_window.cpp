// SPDX-License-Identifier: MIT
#include "platform/form_window.h"

#include <QCloseEvent>

#include "platform/form.h"
#include "platform/guarded_call.h"

FormWindow::FormWindow(TForm& form) : QWidget(nullptr), form_(form) {}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The window stays on screen until the loop has ended; the form decides.
  event->ignore();
  CallGuarded([this] { form_.Close(); });
}

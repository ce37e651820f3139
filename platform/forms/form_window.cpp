// SPDX-License-Identifier: MIT
#include "platform/forms/form_window.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/forms/form.h"
#include "platform/shell/guarded_call.h"

FormWindow::FormWindow(TForm& form) : QWidget(nullptr), form_(form) {}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The window stays on screen until the loop has ended; the form decides.
  event->ignore();
  CallGuarded([this] { form_.Close(); });
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  CallGuarded([this] { form_.Realign(); });
}

FormSurface::FormSurface(TForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  // We paint every pixel ourselves, starting with the window's colour.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormSurface::paintEvent(QPaintEvent* event) {
  CallGuarded([this, event] {
    QPainter painter(this);
    form_.PaintControls(painter, event->rect());
  });
}

// SPDX-License-Identifier: MIT
#include "platform/forms/form_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/core/guarded_call.h"
#include "platform/forms/form.h"

FormWindow::FormWindow(TForm& form) : QWidget(nullptr), form_(form) {}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The window stays on screen until the loop has ended; the form decides.
  event->ignore();
  CallGuarded([this] { form_.Close(); });
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  CallGuarded([this] { form_.WindowChanged(); });
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  CallGuarded([this] { form_.WindowChanged(); });
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) CallGuarded([this] { form_.WindowChanged(); });
}

void FormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  CallGuarded([this] { form_.WindowShown(); });
}

FormScroller::FormScroller(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  // Only the controls on the surface take the focus.
  setFocusPolicy(Qt::NoFocus);
  // The step Qt's own scroll area uses; a bare bar would step one pixel.
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The form decides on the bars itself; the viewport only shows the surface.
  viewport()->setAutoFillBackground(false);
}

int FormScroller::BarWidth() const {
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}
int FormScroller::BarHeight() const { return BarWidth(); }

void FormScroller::Arrange(bool horizontal, bool vertical, QSize clientSize, QSize contentSize) {
  const auto policy = [](bool on) { return on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
  if (horizontalScrollBarPolicy() != policy(horizontal))
    setHorizontalScrollBarPolicy(policy(horizontal));
  if (verticalScrollBarPolicy() != policy(vertical)) setVerticalScrollBarPolicy(policy(vertical));
  horizontalScrollBar()->setRange(0, std::max(0, contentSize.width() - clientSize.width()));
  horizontalScrollBar()->setPageStep(clientSize.width());
  verticalScrollBar()->setRange(0, std::max(0, contentSize.height() - clientSize.height()));
  verticalScrollBar()->setPageStep(clientSize.height());
  FollowBars();
}

void FormScroller::scrollContentsBy(int, int) { FollowBars(); }

bool FormScroller::viewportEvent(QEvent* event) {
  // The surface paints itself; the viewport has nothing of its own to draw.
  if (event->type() == QEvent::Paint) return true;
  return QAbstractScrollArea::viewportEvent(event);
}

void FormScroller::keyPressEvent(QKeyEvent* event) {
  // Keys belong to the controls: an arrow that the answer box passes on must
  // not scroll the window under the pupil's hands. The bars and the wheel
  // scroll it.
  event->ignore();
}

void FormScroller::FollowBars() {
  if (contents_) contents_->move(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

FormSurface::FormSurface(TForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  // We paint every pixel ourselves, starting with the window's colour.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormSurface::paintEvent(QPaintEvent* event) {
  CallGuardedDeferred([this, event] {
    QPainter painter(this);
    form_.PaintControls(painter, event->rect());
  });
}

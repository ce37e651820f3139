// SPDX-License-Identifier: MIT
#include "platform/shell/error_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <algorithm>

#include "platform/forms/screen.h"
#include "platform/shell/error_box_lines.h"
#include "platform/shell/guarded_call.h"
#include "platform/shell/visible_input.h"

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Every byte of a multi-byte UTF-8 character is above '.', so looking at the
  // last byte decides for the last character too.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

namespace {

// Room left between the box's frame and the edges of the work area.
constexpr int kEdgeGap = 8;
// Qt's box wraps its text by itself once it would be wider than half the
// screen, and never makes it wider than this; lines kept inside that width
// are the lines it shows.
constexpr int kQtSoftWidthLimit = 500;
// How often the line budget is corrected against the box's real layout.
constexpr int kFitRounds = 4;

QRect WorkArea() {
  const TRect area = Screen->WorkAreaRect();
  return QRect(area.Left, area.Top, area.Width(), area.Height());
}

// The window manager's frame, taken from the window the box is placed over;
// none is known before a window has been mapped.
QSize FrameExtra(const QWidget* window) {
  if (!window) return {};
  return window->frameGeometry().size() - window->geometry().size();
}

// Qt's message box, with a text laid out to fit the work area and kept
// inside it when shown.
class ErrorMessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    CallGuarded([this] {
      const QRect area = WorkArea();
      if (area.isEmpty()) return;
      const QRect frame = frameGeometry();
      const int x = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width() + 1));
      const int y = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1));
      if (x != frame.left() || y != frame.top()) move(x, y);
    });
  }
};

// Lays TEXT out in the box's label so that the whole box, frame included,
// fits the work area. The box sizes itself from its layout, so the layout is
// asked what the text costs and the budget corrected until it fits.
void FitText(QMessageBox& box, const MessageBoxRequest& request, QSize frame) {
  QLabel* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const ErrorTextParts parts = SplitErrorText(request.text, request.input);
  if (!label) {
    box.setText(parts.before + VisibleInput(parts.input) + parts.after);
    return;
  }
  // The sentence around the input reads left to right in any case.
  label->setLayoutDirection(Qt::LeftToRight);
  const QRect area = WorkArea();
  const QSize room = area.size() - frame - QSize(2 * kEdgeGap, 2 * kEdgeGap);
  const QRect qtScreen = box.screen() ? box.screen()->availableGeometry() : area;
  const int widest = std::min({kQtSoftWidthLimit, room.width(), qtScreen.width() / 2,
                               area.width() / 2});

  box.setText(QStringLiteral("x"));
  box.layout()->activate();
  const QSize overhead = box.layout()->totalMinimumSize() - label->sizeHint();
  const QFontMetrics metrics(label->font());
  const int lineWidth = std::max(widest - overhead.width() - 2, 10 * metrics.averageCharWidth());
  int maxLines = std::max(1, (room.height() - overhead.height()) / metrics.lineSpacing());

  for (int round = 0; round < kFitRounds; ++round) {
    const ErrorBoxLines lines = LayOutErrorText(parts, label->font(), lineWidth, maxLines);
    box.setText(lines.shown);
    label->setAccessibleName(lines.spoken);
    box.layout()->activate();
    const int excess = box.layout()->totalMinimumSize().height() - room.height();
    if (excess <= 0 || maxLines == 1) return;
    maxLines = std::max(1, maxLines - (excess + metrics.lineSpacing() - 1) / metrics.lineSpacing());
  }
}

class QtMessageBox final : public MessageBoxPresenter {
 public:
  void Show(const MessageBoxRequest& request) override {
    QPointer<QWidget> active = QApplication::activeWindow();
    QPointer<QWidget> focused = QApplication::focusWidget();

    ErrorMessageBox box(active);
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(QString::fromStdString(request.caption));
    // The text may hold what the pupil typed: never let Qt take it for markup.
    box.setTextFormat(Qt::PlainText);
    for (const auto& button : request.buttons) {
      box.addButton(QString::fromStdString(button), QMessageBox::AcceptRole);
    }
    FitText(box, request, FrameExtra(active));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();

    if (active) active->activateWindow();
    if (focused) focused->setFocus(Qt::OtherFocusReason);
  }
};

MessageBoxPresenter* overridePresenter = nullptr;

}  // namespace

MessageBoxPresenter& NativeMessageBox() {
  static QtMessageBox box;
  return box;
}

void SetMessageBoxPresenter(MessageBoxPresenter* presenter) { overridePresenter = presenter; }

MessageBoxPresenter& CurrentMessageBoxPresenter() {
  return overridePresenter ? *overridePresenter : NativeMessageBox();
}

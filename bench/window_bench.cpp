// SPDX-License-Identifier: MIT
// What the drill window costs while it is used, in-process on Qt's offscreen
// platform:
//   BM_Answer          one answer: "Оk!" clicked through the button (its own
//                      handler runs), then the repaints it asked for; the
//                      counters give the area repainted per answer, also as
//                      a share of the client area;
//   BM_FullRepaint     the baseline: the whole client area painted once;
//   BM_WorkAreaChange  the work area shrinks or grows by a panel's height:
//                      the window placed again, its client area laid out and
//                      repainted; the counters give the paints per change.
// Compare BM_Answer's time with BM_FullRepaint's, measured in the same run.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <cstdint>

#include "platform/core/sysutils.h"
#include "platform/shell/application.h"
#include "tests/support/fixed_screen.h"
#include "tests/support/loop_helpers.h"
#include "window/Unit1.h"

namespace {

constexpr TRect kWorkArea{0, 0, 1366, 768};
constexpr int kPanelHeight = 32;

// Adds up the area of every paint event the client surface gets.
class PaintMeter final : public QObject {
 public:
  explicit PaintMeter(QWidget* surface) { surface->installEventFilter(this); }
  std::int64_t area = 0;
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
        area += std::int64_t{rect.width()} * rect.height();
      }
    }
    return false;
  }
};

// The drill window, shown and in a series, the way a pupil has it.
struct ShownWindow {
  FixedScreen screen{96, kWorkArea};
  explicit ShownWindow(TWindowState windowState = wsMaximized) {
    Application->CreateForm(Form1);
    Form1->SetWindowState(windowState);
    Form1->Show();
    if (!QTest::qWaitForWindowExposed(Form1->Widget())) std::abort();
    Click(Form1->BitBtn1);
    QApplication::processEvents();
  }
  ~ShownWindow() {
    Application->DestroyForms();
    Form1 = nullptr;
  }
  static void Click(TWinControl* button) {
    static_cast<QAbstractButton*>(button->Widget())->click();
  }
  static std::int64_t ClientArea() {
    return std::int64_t{Form1->ClientWidth()} * Form1->ClientHeight();
  }
};

void BM_Answer(benchmark::State& state) {
  ShownWindow window;
  PaintMeter meter(Form1->ClientWidget());
  std::int64_t answers = 0;
  for (auto _ : state) {
    Form1->Edit1->SetText(IntToStr(State.FirstFactor * State.SecondFactor));
    ShownWindow::Click(Form1->BitBtn2);
    QApplication::processEvents();
    ++answers;
  }
  const double perAnswer = static_cast<double>(meter.area) / static_cast<double>(answers);
  state.counters["px_per_answer"] = perAnswer;
  state.counters["share_of_client"] = perAnswer / static_cast<double>(ShownWindow::ClientArea());
  state.counters["paints_per_answer"] =
      static_cast<double>(meter.paints) / static_cast<double>(answers);
}
BENCHMARK(BM_Answer)->Unit(benchmark::kMicrosecond);

void BM_FullRepaint(benchmark::State& state) {
  ShownWindow window;
  QWidget* surface = Form1->ClientWidget();
  for (auto _ : state) surface->repaint();
  state.counters["px_per_paint"] = static_cast<double>(ShownWindow::ClientArea());
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

void BM_WorkAreaChange(benchmark::State& state) {
  // Without a window manager the program itself keeps a normal window on the
  // work area; a maximised one would be the window manager's to move.
  ShownWindow window(wsNormal);
  QWidget* frame = Form1->Widget();
  PaintMeter meter(Form1->ClientWidget());
  bool panel = false;
  std::int64_t changes = 0;
  for (auto _ : state) {
    panel = !panel;
    TRect area = kWorkArea;
    if (panel) area.Bottom -= kPanelHeight;
    window.screen.SetWorkArea(area);
    Form1->PlaceOnWorkArea();
    const QRect expected(area.Left, area.Top, area.Width(), area.Height());
    if (!WaitUntil([&] { return frame->frameGeometry() == expected; })) {
      state.SkipWithError("the window did not follow the work area");
      break;
    }
    QApplication::processEvents();
    ++changes;
  }
  if (changes == 0) return;
  state.counters["paints_per_change"] =
      static_cast<double>(meter.paints) / static_cast<double>(changes);
  state.counters["share_of_client_per_change"] = static_cast<double>(meter.area) /
                                                 static_cast<double>(changes) /
                                                 static_cast<double>(ShownWindow::ClientArea());
}
BENCHMARK(BM_WorkAreaChange)->Unit(benchmark::kMicrosecond);

}  // namespace

// SPDX-License-Identifier: MIT
// A school's use in one run: the drill window answered ANSWERS times (default
// a million) in one series, in-process on the offscreen platform. Each answer
// goes the way a click does: the text in the answer box, "Оk!" clicked through
// its button (the layer's click entry point runs the handler), then the
// repaints it asked for. One answer in ten is not a number and ends in the
// error box (recorded, not shown); of the others two in three are right.
//
// At the end the window's own counts must be exact, every refused text must
// have reached the error box with the text as typed, and the resident set
// may have grown by at most 64 KiB between the 10,000th answer and the last.
// Prints the figures; exits 0 when all of that holds, 1 when not.
//
// Usage: bench_soak [ANSWERS]
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/graphics/fonts/font_substitutes.h"
#include "platform/graphics/pictures/jpeg_image.h"
#include "platform/graphics/screen.h"
#include "platform/shell/application.h"
#include "platform/shell/error_box.h"
#include "tests/support/fixed_screen.h"
#include "window/Unit1.h"

namespace {

constexpr long kMeasureFrom = 10'000;
constexpr long kAllowedGrowthKiB = 64;
// AddressSanitizer keeps freed blocks resident in its quarantine, so there
// the resident set grows whatever the program does; it is shown, not judged.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kJudgeMemory = false;
#else
constexpr bool kJudgeMemory = true;
#endif
const std::string kNotANumber = "7x";

// Counts the boxes and checks each text, keeping nothing per box: the
// recorder must not be what grows.
class CountingPresenter final : public MessageBoxPresenter {
 public:
  void Show(const MessageBoxRequest& request) override {
    ++shown;
    if (request.text != "'" + kNotANumber + "' is not a valid integer value.") ++wrongText;
  }
  long shown = 0;
  long wrongText = 0;
};

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

void Click(TWinControl* button) { static_cast<QAbstractButton*>(button->Widget())->click(); }

}  // namespace

int main(int argc, char** argv) {
  const long answers = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1'000'000;
  if (answers <= kMeasureFrom) {
    std::fprintf(stderr, "bench_soak: give more than %ld answers\n", kMeasureFrom);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", BENCH_PLATFORM);
  static int qtArgc = 1;  // Qt keeps a reference for the application's life
  TApplication application(qtArgc, argv);
  InstallFontSubstitutes();
  RegisterJPEGImage(Screen->BitsPerPixel());
  CountingPresenter boxes;
  SetMessageBoxPresenter(&boxes);
  const FixedScreen screen(96, {0, 0, 1366, 768});

  Application->CreateForm(Form1);
  Form1->Show();
  if (!QTest::qWaitForWindowExposed(Form1->Widget())) return 1;
  Click(Form1->BitBtn1);
  QApplication::processEvents();

  long expectedRight = 0;
  long residentAtStart = 0;
  QElapsedTimer clock;
  clock.start();
  for (long i = 1; i <= answers; ++i) {
    const int product = State.FirstFactor * State.SecondFactor;
    std::string text;
    if (i % 10 == 0) {
      text = kNotANumber;
    } else if (i % 3 == 0) {
      text = std::to_string(product + 1);
    } else {
      text = std::to_string(product);
      ++expectedRight;
    }
    Form1->Edit1->SetText(text);
    Click(Form1->BitBtn2);
    QApplication::processEvents();
    if (i == kMeasureFrom) residentAtStart = ResidentKiB();
  }
  const double seconds = static_cast<double>(clock.elapsed()) / 1000;
  const long residentAtEnd = ResidentKiB();

  Click(Form1->BitBtn3);
  QApplication::processEvents();
  const bool countsExact = State.TaskCount == answers && State.CorrectCount == expectedRight &&
                           Form1->Label8->Caption() == std::to_string(answers) &&
                           Form1->Label10->Caption() == std::to_string(expectedRight);
  const bool boxesExact = boxes.shown == answers / 10 && boxes.wrongText == 0;
  const long growth = residentAtEnd - residentAtStart;

  std::printf("answers %ld in %.1f s (%.1f us each, repaints included)\n", answers, seconds,
              seconds * 1e6 / static_cast<double>(answers));
  std::printf("counts: %d tasks, %d right (expected %ld and %ld): %s\n", State.TaskCount,
              State.CorrectCount, answers, expectedRight, countsExact ? "exact" : "WRONG");
  std::printf("error boxes: %ld, %ld with another text (expected %ld and 0): %s\n", boxes.shown,
              boxes.wrongText, answers / 10, boxesExact ? "exact" : "WRONG");
  std::printf(
      "resident set: %ld KiB at answer %ld, %ld KiB at the end: %+ld KiB (at most %+ld%s)\n",
      residentAtStart, kMeasureFrom, residentAtEnd, growth, kAllowedGrowthKiB,
      kJudgeMemory ? "" : "; not judged under AddressSanitizer");

  Application->DestroyForms();
  Form1 = nullptr;
  SetMessageBoxPresenter(nullptr);
  const bool memoryKept = !kJudgeMemory || growth <= kAllowedGrowthKiB;
  return countsExact && boxesExact && memoryKept ? 0 : 1;
}

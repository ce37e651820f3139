// SPDX-License-Identifier: MIT
// The entry point of the in-process window benchmarks: the application
// object and what the program sets up before it builds its window, on the
// offscreen screen the benchmark was built for.
#include <benchmark/benchmark.h>

#include "platform/graphics/fonts/font_substitutes.h"
#include "platform/graphics/pictures/jpeg_image.h"
#include "platform/graphics/screen.h"
#include "platform/shell/application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", BENCH_PLATFORM);
  static int qtArgc = 1;  // Qt keeps a reference for the application's life
  TApplication application(qtArgc, argv);
  InstallFontSubstitutes();
  // Without the JPEG kind the window would come up without its pictures.
  RegisterJPEGImage(Screen->BitsPerPixel());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

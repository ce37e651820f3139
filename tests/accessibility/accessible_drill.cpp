// SPDX-License-Identifier: MIT
// The drill program with our accessible interfaces installed, for the AT-SPI
// test: the program body of app/main.cpp with InstallAccessibility() run
// before the window is built.
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/program.h"
#include "window/Unit1.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv, [] {
    InstallAccessibility();
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  });
}

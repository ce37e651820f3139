// SPDX-License-Identifier: MIT
// The program body: initialise, create the main window, run.
#include "platform/shell/application.h"
#include "platform/shell/program.h"
#include "window/Unit1.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv, [] {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  });
}

// SPDX-License-Identifier: MIT
// A program body run as a child process by the start-up tests, so that its
// exit code can be checked. Instead of showing boxes it prints what they
// would say, one "key=value" line each, with \r, \n and \ escaped.
//
//   platform_startup_child broken-form   the main form fails while being built
//   platform_startup_child close         the main form opens and is closed
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/core/exceptions.h"
#include "platform/forms/form.h"
#include "platform/graphics/pictures/graphic_registry.h"
#include "platform/shell/application.h"
#include "platform/shell/error_box.h"
#include "platform/shell/program.h"

namespace {

void Print(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  for (const char c : value) {
    if (c == '\r') {
      line += "\\r";
    } else if (c == '\n') {
      line += "\\n";
    } else if (c == '\\') {
      line += "\\\\";
    } else {
      line += c;
    }
  }
  line += '\n';
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}

class TBrokenForm;
TBrokenForm* BrokenForm = nullptr;
bool referenceSetDuringBuild = false;
int windowsShown = 0;

// A damaged description: reading it fails half-way through building.
class TBrokenForm : public TForm {
 public:
  using TForm::TForm;
  void Loaded() override {
    referenceSetDuringBuild = BrokenForm == this;
    throw EReadError("Error reading Form1.Caption: Stream read error");
  }
};

int VisibleWindows() {
  int count = 0;
  for (const QWidget* widget : QApplication::topLevelWidgets()) count += widget->isVisible();
  return count;
}

class PrintingPresenter final : public MessageBoxPresenter {
 public:
  void Show(const MessageBoxRequest& request) override {
    Print("box.caption", request.caption);
    Print("box.text", request.text);
    Print("box.icon", request.icon == MessageBoxIcon::Error ? "error" : "other");
    std::string buttons;
    for (const auto& button : request.buttons) buttons += (buttons.empty() ? "" : "|") + button;
    Print("box.buttons", buttons);
    Print("box.visible_windows", std::to_string(VisibleWindows()));
    Print("box.form_reference", BrokenForm ? "set" : "null");
  }
};

// Counts every top-level window that is shown, however briefly.
class ShowCounter final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      ++windowsShown;
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  PrintingPresenter presenter;
  SetMessageBoxPresenter(&presenter);
  bool runReached = false;

  const int code = RunProgram(argc, argv, [&] {
    qApp->installEventFilter(new ShowCounter(qApp));
    // Before any window is read, the stored pictures' kind must be known.
    Print("body.jpeg_registered", FindGraphicClass("TJPEGImage") ? "1" : "0");
    Application->Initialize();
    if (mode == "broken-form") {
      Application->CreateForm(BrokenForm);
    } else {
      TForm* form = nullptr;
      Application->CreateForm(form);
      QTimer::singleShot(0, [form] { form->Close(); });
    }
    runReached = true;
    Application->Run();
  });

  Print("after.reference_during_build", referenceSetDuringBuild ? "set" : "unset");
  Print("after.form_reference", BrokenForm ? "set" : "null");
  Print("after.run_reached", runReached ? "1" : "0");
  Print("after.windows_shown", std::to_string(windowsShown));
  Print("after.jpeg_registered", FindGraphicClass("TJPEGImage") ? "1" : "0");
  SetMessageBoxPresenter(nullptr);
  return code;
}

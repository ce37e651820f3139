// SPDX-License-Identifier: MIT
#include "platform/form.h"

#include "platform/application.h"
#include "platform/form_window.h"

TForm::TForm(TComponent* owner) : TComponent(owner), window_(std::make_unique<FormWindow>(*this)) {}

TForm::~TForm() = default;

void TForm::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  window_->setWindowTitle(QString::fromStdString(caption_));
}

void TForm::Show() {
  switch (windowState_) {
    case wsMaximized:
      window_->showMaximized();
      break;
    case wsMinimized:
      window_->showMinimized();
      break;
    case wsNormal:
      window_->showNormal();
      break;
  }
  window_->activateWindow();
}

void TForm::Hide() { window_->hide(); }

bool TForm::Visible() const { return window_->isVisible(); }

void TForm::Close() {
  // No close-query and no close handler: the main form closing ends the program.
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
  } else {
    Hide();
  }
}

QWidget* TForm::Window() const { return window_.get(); }

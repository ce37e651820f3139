// SPDX-License-Identifier: MIT
// TForm: a top-level window of the program. It owns its native window and,
// through TComponent, everything created on it; closing the application's
// main form ends the program.
#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/show_request.h"

class QWidget;
class FormWindow;

class TForm : public TComponent {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  const char* ClassName() const override { return "TForm"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState state) { windowState_ = state; }

  // Shows the window in its WindowState and activates it.
  void Show();
  void Hide();
  bool Visible() const;

  // The one close operation behind every way of closing the window.
  void Close();

  // Called once the form has its stored settings: a hook for the window
  // description reader and for subclasses that lay out after loading.
  virtual void Loaded() {}

  // Platform side: the native window.
  QWidget* Window() const;

 private:
  std::unique_ptr<FormWindow> window_;
  std::string caption_;
  TWindowState windowState_ = wsNormal;
};

// SPDX-License-Identifier: MIT
// TForm: a top-level window of the program. Its client surface paints the
// window's colour and then its painted controls in creation order; native
// controls lie above them. Closing the application's main form ends the
// program.
#pragma once

#include <string>
#include <string_view>

#include "platform/controls/win_control.h"
#include "platform/shell/show_request.h"

class FormWindow;
class QPainter;
class QRect;
class FormSurface;
class TForm;

// How the window description reader reaches a form's typed control fields.
class FieldBinder {
 public:
  explicit FieldBinder(TForm& form) : form_(form) {}

  // Stores the component of that name in `field`; a missing component or one
  // of another class stops start-up with EReadError.
  template <class Control>
  void Bind(std::string_view name, Control*& field) {
    field = dynamic_cast<Control*>(Find(name));
    if (!field) Missing(name);
  }

 private:
  TComponent* Find(std::string_view name) const;
  [[noreturn]] void Missing(std::string_view name) const;
  TForm& form_;
};

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  const char* ClassName() const override { return "TForm"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState state) { windowState_ = state; }

  int ClientWidth() const;
  int ClientHeight() const;

  // Shows the window in its WindowState and activates it.
  void Show();
  void Hide();
  bool Showing() const;

  // The one close operation behind every way of closing the window.
  void Close();

  QWidget* ClientWidget() const override;
  void InvalidateRect(const TRect& rect) override;
  void Realign() override;

  bool SetProperty(std::string_view name, const FormValue& value,
                   const PropertyContext& context) override;

  // The description reader's view of the form's published parts: the control
  // fields by name, and the handler methods by name.
  virtual void BindFields(FieldBinder& /*binder*/) {}
  virtual TNotifyEvent MethodAddress(std::string_view /*name*/) { return {}; }

  // After the description has been read: tab order and the first layout.
  void Loaded() override;

  // Platform side: paints the painted controls onto the client surface.
  void PaintControls(QPainter& painter, const QRect& area);

 protected:
  void BoundsChanged(const TRect& old) override;
  void ColorChanged() override;
  void FontChanged() override {}

 private:
  FormWindow* window_;
  FormSurface* surface_;
  std::string caption_;
  TWindowState windowState_ = wsNormal;
  int pixelsPerInch_ = 96;
  int textHeight_ = 0;
};

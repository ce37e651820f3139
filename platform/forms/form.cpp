// SPDX-License-Identifier: MIT
#include "platform/forms/form.h"

#include <QPainter>
#include <algorithm>

#include "platform/controls/graphic_control.h"
#include "platform/core/exceptions.h"
#include "platform/forms/form_window.h"
#include "platform/shell/application.h"
#include "platform/streams/read_error.h"

namespace {

constexpr std::pair<std::string_view, TWindowState> kWindowStateNames[] = {
    {"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}};

}  // namespace

TComponent* FieldBinder::Find(std::string_view name) const {
  return form_.FindComponent(std::string(name));
}

void FieldBinder::Missing(std::string_view name) const {
  ThrowPropertyReadError(form_.Name(), "",
                         "Field " + std::string(name) + " missing or of another class");
}

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  window_ = new FormWindow(*this);
  surface_ = new FormSurface(*this, window_);
  SetWidget(window_);
  SetColor(clBtnFace);
}

TForm::~TForm() {
  if (Application) Application->FormDestroyed(this);
  // Controls first: their widgets live on the surface.
  while (!Components().empty()) delete Components().back();
}

void TForm::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  window_->setWindowTitle(QString::fromStdString(caption_));
}

int TForm::ClientWidth() const { return surface_->width(); }
int TForm::ClientHeight() const { return surface_->height(); }

QWidget* TForm::ClientWidget() const { return surface_; }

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

bool TForm::Showing() const { return window_->isVisible(); }

void TForm::Close() {
  // No close-query and no close handler: the main form closing ends the program.
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
  } else {
    Hide();
  }
}

void TForm::InvalidateRect(const TRect& rect) {
  surface_->update(rect.Left, rect.Top, rect.Width(), rect.Height());
}

void TForm::Realign() {
  surface_->setGeometry(0, 0, window_->width(), window_->height());
  for (TControl* control : Controls()) {
    if (control->Align() == alClient) control->SetBounds(0, 0, ClientWidth(), ClientHeight());
  }
}

void TForm::BoundsChanged(const TRect&) {
  // The stored bounds hold only until the window is first placed.
  window_->move(Left(), Top());
  window_->resize(Width(), Height());
}

void TForm::ColorChanged() { surface_->update(); }

bool TForm::SetProperty(std::string_view name, const FormValue& value,
                        const PropertyContext& context) {
  if (name == "Caption") {
    SetCaption(AsString(value));
  } else if (name == "WindowState") {
    SetWindowState(AsEnum(value, kWindowStateNames));
  } else if (name == "PixelsPerInch") {
    pixelsPerInch_ = AsInteger(value);
  } else if (name == "TextHeight") {
    textHeight_ = AsInteger(value);
  } else if (name == "DesignSize.Width" || name == "DesignSize.Height") {
    AsInteger(value);  // the client size at design time; nothing depends on it
  } else if (name == "OldCreateOrder") {
    AsBoolean(value);  // no creation handler, so the order makes no difference
  } else if (name == "TabOrder" || name == "TabStop") {
    return false;
  } else {
    return TWinControl::SetProperty(name, value, context);
  }
  return true;
}

void TForm::Loaded() {
  TWinControl::Loaded();
  for (TControl* control : Controls()) control->Loaded();

  std::vector<TWinControl*> tabbed;
  for (TControl* control : Controls()) {
    auto* win = dynamic_cast<TWinControl*>(control);
    if (win && win->TabStop() && win->TabOrder() >= 0) tabbed.push_back(win);
  }
  std::stable_sort(tabbed.begin(), tabbed.end(),
                   [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
  for (std::size_t i = 1; i < tabbed.size(); ++i) {
    QWidget::setTabOrder(tabbed[i - 1]->Widget(), tabbed[i]->Widget());
  }
  Realign();
}

void TForm::PaintControls(QPainter& painter, const QRect& area) {
  painter.fillRect(area, ToQColor(Color()));
  for (TControl* control : Controls()) {
    auto* graphic = dynamic_cast<TGraphicControl*>(control);
    if (!graphic || !graphic->Visible()) continue;
    const QRect bounds(graphic->Left(), graphic->Top(), graphic->Width(), graphic->Height());
    if (!bounds.intersects(area)) continue;
    painter.save();
    painter.translate(bounds.topLeft());
    painter.setClipRect(QRect(0, 0, bounds.width(), bounds.height()), Qt::IntersectClip);
    graphic->Paint(painter);
    painter.restore();
  }
}

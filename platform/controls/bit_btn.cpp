// SPDX-License-Identifier: MIT
#include "platform/controls/bit_btn.h"

#include "platform/controls/button_widget.h"
#include "platform/core/guarded_call.h"

TBitBtn::TBitBtn(TComponent* owner) : TWinControl(owner), button_(new ButtonWidget) {
  SetWidget(button_);
  // The click leaves Qt here: from this point on it is our code.
  QObject::connect(button_, &QAbstractButton::clicked, button_,
                   [this] { CallGuarded([this] { Click(); }); });
}

void TBitBtn::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  button_->setText(QString::fromStdString(caption_));
}

void TBitBtn::FontChanged() {
  TWinControl::FontChanged();
  button_->SetCaptionColor(ToQColor(Font().Color()));
}

bool TBitBtn::SetProperty(std::string_view name, const FormValue& value,
                          const PropertyContext& context) {
  if (name == "Caption") {
    SetCaption(AsString(value));
  } else if (name == "Default" || name == "Cancel") {
    // Neither kind is supported: Enter and Escape press only a focused button.
    if (AsBoolean(value)) ThrowInvalidPropertyValue();
  } else if (name == "Kind") {
    if (AsIdent(value) != "bkCustom") ThrowInvalidPropertyValue();
  } else {
    return TWinControl::SetProperty(name, value, context);
  }
  return true;
}

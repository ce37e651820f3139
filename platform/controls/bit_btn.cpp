// SPDX-License-Identifier: MIT
#include "platform/controls/bit_btn.h"

#include "platform/controls/button_widget.h"
#include "platform/core/guarded_call.h"

// button_ is built in the initialiser list so that SetWidget can take it at once; the click
// connection has button_ as its context, so Qt drops it when that widget is destroyed.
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

// The base class handles the font first; only its colour is passed on here, because ButtonWidget
// paints its caption in its own caption colour.
void TBitBtn::FontChanged() {
  TWinControl::FontChanged();
  button_->SetCaptionColor(ToQColor(Font().Color()));
}

const PropertyTable& TBitBtn::Properties() const {
  using P = PropertiesOf<TBitBtn>;
  static const Property own[] = {
      P::String("Caption", &TBitBtn::SetCaption),
      OnlyValue("Default", false, "Enter presses only a focused button"),
      OnlyValue("Cancel", false, "Escape presses only a focused button"),
      OnlyValue("Kind", FormIdent{"bkCustom"},
                "no stock glyphs or captions: the button shows its own"),
  };
  static const PropertyTable table(&TWinControl::Properties(), own);
  return table;
}

// SPDX-License-Identifier: MIT
#include "platform/controls/control.h"

#include "platform/controls/win_control.h"

namespace {

constexpr std::pair<std::string_view, TAlign> kAlignNames[] = {
    {"alNone", alNone}, {"alTop", alTop},     {"alBottom", alBottom},
    {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient},
};

constexpr std::pair<std::string_view, TAnchorKind> kAnchorNames[] = {
    {"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};

bool SetFontProperty(TFont& font, std::string_view name, const FormValue& value) {
  if (name == "Font.Name") {
    font.SetName(AsString(value));
  } else if (name == "Font.Height") {
    font.SetHeight(AsInteger(value));
  } else if (name == "Font.Charset") {
    font.SetCharset(AsName(value, NameTable<int>(kCharsetNames)));
  } else if (name == "Font.Color") {
    font.SetColor(AsColor(value));
  } else if (name == "Font.Style") {
    font.SetStyle(AsNameSet(value, NameTable<TFontStyle>(kFontStyleNames)));
  } else {
    return false;
  }
  return true;
}

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {
  font_.SetOnChange([this] { FontChanged(); });
}

TControl::~TControl() {
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  if (parent_) parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_) parent_->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  const TRect old = BoundsRect();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (old == BoundsRect()) return;
  BoundsChanged(old);
  if (parent_) parent_->ChildBoundsChanged();
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  VisibleChanged();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  EnabledChanged();
}

void TControl::SetAlign(TAlign align) {
  align_ = align;
  if (parent_) parent_->Realign();
}

void TControl::SetColor(TColor color) {
  color_ = color;
  ColorChanged();
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

bool TControl::SetProperty(std::string_view name, const FormValue& value,
                           const PropertyContext& context) {
  if (name == "Left") {
    SetBounds(AsInteger(value), top_, width_, height_);
  } else if (name == "Top") {
    SetBounds(left_, AsInteger(value), width_, height_);
  } else if (name == "Width") {
    SetBounds(left_, top_, AsInteger(value), height_);
  } else if (name == "Height") {
    SetBounds(left_, top_, width_, AsInteger(value));
  } else if (name == "Visible") {
    SetVisible(AsBoolean(value));
  } else if (name == "Enabled") {
    SetEnabled(AsBoolean(value));
  } else if (name == "Align") {
    SetAlign(AsEnum(value, kAlignNames));
  } else if (name == "Anchors") {
    SetAnchors(AsNameSet(value, NameTable<TAnchorKind>(kAnchorNames)));
  } else if (name == "Color") {
    SetColor(AsColor(value));
  } else if (name == "ParentFont" || name == "ParentColor") {
    // Every control of ours keeps a font and colour of its own; only False
    // is meaningful here, and it is what we do anyway.
    if (AsBoolean(value)) ThrowInvalidPropertyValue();
  } else if (name == "OnClick") {
    OnClick = context.ResolveEvent(AsIdent(value));
  } else {
    return SetFontProperty(font_, name, value);
  }
  return true;
}

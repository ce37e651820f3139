// SPDX-License-Identifier: MIT
#include "platform/controls/control.h"

#include <algorithm>
#include <utility>

#include "platform/controls/win_control.h"

namespace {

// Names the window description uses for Align and Anchors, read by the Name and NameSet properties
// below.
constexpr std::pair<std::string_view, TAlign> kAlignNames[] = {
    {"alNone", alNone}, {"alTop", alTop},     {"alBottom", alBottom},
    {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient},
};

constexpr std::pair<std::string_view, TAnchorKind> kAnchorNames[] = {
    {"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {
  font_.SetOnChange([this] { FontChanged(); });
}

// Leaves the parent's list so that it holds no pointer to a destroyed control.
TControl::~TControl() {
  if (parent_) parent_->RemoveControl(this);
}

// Leaves the old parent before joining the new one, so a control is never in two lists; nullptr
// just detaches it.
void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  if (parent_) parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_) parent_->InsertControl(this);
}

// Fields are stored before the compare; an unchanged rectangle calls neither hook. Otherwise the
// subclass hook gets the old rectangle before the parent hears of it.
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

// Unlike the setters around it, there is no sameness check: the parent realigns on every call.
void TControl::SetAlign(TAlign align) {
  align_ = align;
  if (parent_) parent_->Realign();
}

// ColorChanged runs on every call, even for the same colour.
void TControl::SetColor(TColor color) {
  color_ = color;
  ColorChanged();
}

void TControl::SetAccessibleName(std::string name) {
  if (name == accessibleName_) return;
  accessibleName_ = std::move(name);
  AccessibleTextsChanged();
}

void TControl::SetAccessibleDescription(std::string description) {
  if (description == accessibleDescription_) return;
  accessibleDescription_ = std::move(description);
  AccessibleTextsChanged();
}

// For example, an own box of (10,10,50,30) and one piece at (10,30,80,45) give (10,10,80,45).
// Piece boxes are taken as they stand, in their own parent's coordinates.
TRect TControl::AccessibleBounds() const {
  TRect bounds = BoundsRect();
  for (const TControl* piece : accessibleCovers_) {
    const TRect box = piece->BoundsRect();
    bounds = {std::min(bounds.Left, box.Left), std::min(bounds.Top, box.Top),
              std::max(bounds.Right, box.Right), std::max(bounds.Bottom, box.Bottom)};
  }
  return bounds;
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

const PropertyTable& TControl::Properties() const {
  using P = PropertiesOf<TControl>;
  // Left, Top, Width and Height each pass the other three current values to SetBounds, so each one
  // read from the description may fire its own BoundsChanged. The Font entries go straight to
  // font_ through TFont's own setters.
  static const Property own[] = {
      P::Integer("Left", [](TControl& c, int x) { c.SetBounds(x, c.top_, c.width_, c.height_); }),
      P::Integer("Top", [](TControl& c, int y) { c.SetBounds(c.left_, y, c.width_, c.height_); }),
      P::Integer("Width", [](TControl& c, int w) { c.SetBounds(c.left_, c.top_, w, c.height_); }),
      P::Integer("Height", [](TControl& c, int h) { c.SetBounds(c.left_, c.top_, c.width_, h); }),
      P::Boolean("Visible", &TControl::SetVisible),
      P::Boolean("Enabled", &TControl::SetEnabled),
      P::Name("Align", kAlignNames, &TControl::SetAlign),
      P::NameSet("Anchors", kAnchorNames, &TControl::SetAnchors),
      P::Color("Color", &TControl::SetColor),
      OnlyValue("ParentFont", false, "every control keeps a font of its own"),
      OnlyValue("ParentColor", false, "every control keeps a colour of its own"),
      P::Event("OnClick", &TControl::OnClick),
      P::String("Font.Name", [](TControl& c, const std::string& name) { c.font_.SetName(name); }),
      P::Integer("Font.Height", [](TControl& c, int height) { c.font_.SetHeight(height); }),
      P::Name("Font.Charset", kCharsetNames,
              [](TControl& c, int charset) { c.font_.SetCharset(charset); }),
      P::Color("Font.Color", [](TControl& c, TColor color) { c.font_.SetColor(color); }),
      P::NameSet("Font.Style", kFontStyleNames,
                 [](TControl& c, TFontStyles style) { c.font_.SetStyle(style); }),
  };
  // No base table: TControl's is the bottom of the chain that subclasses build on.
  static const PropertyTable table(nullptr, own);
  return table;
}

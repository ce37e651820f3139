// SPDX-License-Identifier: MIT
// TControl: anything with a place on a window: bounds in its parent's client
// area, alignment and anchors, visibility, enabled state, font and colour.
// Subclasses react to changes through the protected hooks and add their own
// settings from the window description in their own Properties table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/controls/component.h"
#include "platform/controls/property_values.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/font.h"
#include "platform/graphics/rect.h"

class TWinControl;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TAnchorKind : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = std::uint8_t;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  const char* ClassName() const override { return "TControl"; }

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TRect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
  void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors) { anchors_ = anchors; }

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  // What assistive technology learns of the control beyond what it shows,
  // set by the window that knows what its controls mean: a name where the
  // control shows none, or where what it shows would not say enough alone
  // (empty: what it shows); a description; whether it is decoration, or a
  // piece of a text another control speaks for, and stays out of the tree;
  // and the other pieces of such a text, whose boxes its own rectangle
  // takes in.
  const std::string& AccessibleName() const { return accessibleName_; }
  void SetAccessibleName(std::string name);
  const std::string& AccessibleDescription() const { return accessibleDescription_; }
  void SetAccessibleDescription(std::string description);
  bool AccessibleHidden() const { return accessibleHidden_; }
  void SetAccessibleHidden(bool hidden) { accessibleHidden_ = hidden; }
  void SetAccessibleCovers(std::vector<const TControl*> pieces) {
    accessibleCovers_ = std::move(pieces);
  }
  // The box that assistive technology is told, in the parent's coordinates:
  // the control's own together with its pieces'.
  TRect AccessibleBounds() const;

  // Raised by the platform when the user clicks the control.
  TNotifyEvent OnClick;
  void Click();

  // The least height at which the control can still be used, for a form
  // that stretches it between two anchors: an edit box must show a line of
  // its font, or nothing typed into it can be seen. Zero where any will do.
  virtual int LeastHeight() const { return 0; }

  // Asks for the control's area to be painted again.
  virtual void Invalidate() = 0;

  // The settings of the window description a control of this class takes.
  // Each class that adds some overrides this with a table over its base
  // class's Properties.
  virtual const PropertyTable& Properties() const;

  // The reader marks a control as loading while it applies the stored
  // settings, so that work depending on several of them waits for Loaded.
  void BeginLoading() { loading_ = true; }
  bool Loading() const { return loading_; }
  // After every setting has been applied; overrides call this first.
  virtual void Loaded() { loading_ = false; }

 protected:
  virtual void BoundsChanged(const TRect& /*old*/) {}
  virtual void VisibleChanged() {}
  virtual void EnabledChanged() {}
  virtual void FontChanged() {}
  virtual void ColorChanged() {}
  // After the accessible name or description changed.
  virtual void AccessibleTextsChanged() {}

 private:
  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  bool loading_ = false;
  TAlign align_ = alNone;
  TAnchors anchors_ = akLeft | akTop;
  TFont font_;
  TColor color_ = clBtnFace;
  std::string accessibleName_;
  std::string accessibleDescription_;
  bool accessibleHidden_ = false;
  std::vector<const TControl*> accessibleCovers_;
};

// SPDX-License-Identifier: MIT
// TGraphicControl: a control without a widget of its own. Its parent paints
// it on the parent's own surface, beneath the native controls, in creation
// order; it never takes the focus.
#pragma once

#include "platform/controls/control.h"

class QPainter;

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner) : TControl(owner) {}

  const char* ClassName() const override { return "TGraphicControl"; }

  // Paints the control with the painter's origin at its top-left corner and
  // clipped to its bounds.
  virtual void Paint(QPainter& painter) = 0;

  // Whether Paint is sure to cover the whole box in solid colours.
  virtual bool CoversItsBox() const { return false; }

  // What the control shows as text, for assistive technology (its caption,
  // if any), which reads the accessible name instead where one is set.
  virtual std::string AccessibleText() const { return {}; }

  void Invalidate() override;

  // Who hears that a painted control's text changed: assistive technology,
  // once it is set up. Painted controls have no widget that Qt could watch.
  using TextChangeListener = void (*)(TGraphicControl& control) noexcept;
  static void SetTextChangeListener(TextChangeListener listener);

 protected:
  // Subclasses call this after their AccessibleText changed.
  void TextChanged() noexcept;

  void BoundsChanged(const TRect& old) override;
  void VisibleChanged() override { Invalidate(); }
  void FontChanged() override { Invalidate(); }
  void ColorChanged() override { Invalidate(); }
  void AccessibleTextsChanged() override { TextChanged(); }
};

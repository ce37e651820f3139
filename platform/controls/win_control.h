// SPDX-License-Identifier: MIT
// TWinControl: a control with a native (Qt) widget of its own, which can take
// the keyboard focus and can hold other controls. Its widget lies above every
// painted control of its parent.
#pragma once

#include <vector>

#include "platform/controls/control.h"

class QWidget;

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  const char* ClassName() const override { return "TWinControl"; }

  void SetParent(TWinControl* parent) override;

  // The controls placed on this one, in creation order.
  const std::vector<TControl*>& Controls() const { return controls_; }

  int TabOrder() const { return tabOrder_; }
  bool TabStop() const { return tabStop_; }
  bool Focused() const;
  void SetFocus();

  // The widget that stands for this control, and the one its children lie on.
  QWidget* Widget() const { return widget_; }
  virtual QWidget* ClientWidget() const { return widget_; }

  // Repaints the part of the client area where a painted child lies.
  virtual void InvalidateRect(const TRect& rect);
  void Invalidate() override;

  // Lays out the aligned children again.
  virtual void Realign() {}

  // A child moved or changed its size.
  virtual void ChildBoundsChanged() {}

  const PropertyTable& Properties() const override;
  // Gives the widget the font the description has set.
  void Loaded() override;

 protected:
  // Subclasses create their widget in their constructor and hand it over here;
  // the control owns it from then on.
  void SetWidget(QWidget* widget);

  void NameChanged() override;
  void AccessibleTextsChanged() override;

  // The widget's background in the control's colour in every state, and its
  // text in the font's colour while enabled; disabled text keeps the
  // platform's greyed look.
  void ApplyColorsToWidget();

  void BoundsChanged(const TRect& old) override;
  void VisibleChanged() override;
  void EnabledChanged() override;
  void FontChanged() override;

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);

  QWidget* widget_ = nullptr;
  std::vector<TControl*> controls_;
  int tabOrder_ = -1;
  bool tabStop_ = true;
};

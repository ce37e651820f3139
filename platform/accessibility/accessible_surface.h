// SPDX-License-Identifier: MIT
// AccessibleSurface: the accessible interface of a form's client surface. Its
// children are the form's controls in reading order, less those the window
// keeps out of the tree: each painted control (label, picture) through an
// interface that this surface makes for it, each native control through its
// widget's own interface.
//
// Qt's cache owns every interface it has an id for, and it hands those ids to
// assistive technology, which may ask about them at any time. So the painted
// controls' interfaces are registered with the cache and live as long as this
// surface's interface does; one whose control has gone reports itself invalid
// instead of disappearing under a caller's feet.
#pragma once

#include <QAccessibleWidget>
#include <vector>

class FormSurface;
class PaintedControlInterface;
class TGraphicControl;

class AccessibleSurface final : public QAccessibleWidget {
 public:
  explicit AccessibleSurface(FormSurface* surface);

  // The form's window, whatever lies between the two on the platform.
  QAccessibleInterface* parent() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  // The interface of a painted control of this surface's form, made on first
  // use; nullptr for a control that is not on the form or not in the tree.
  QAccessibleInterface* InterfaceOf(const TGraphicControl& control) const;

 protected:
  ~AccessibleSurface() override;

 private:
  struct Painted {
    PaintedControlInterface* interface;
    QAccessible::Id id;
  };

  // The surface as a FormSurface, or nullptr while the widget is still being
  // built or already being torn down (Qt asks in both phases).
  FormSurface* Surface() const;
  QAccessibleInterface* InterfaceOfUnguarded(const TGraphicControl& control) const;

  // Created on demand by const queries, hence mutable.
  mutable std::vector<Painted> painted_;
};

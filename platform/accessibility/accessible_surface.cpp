// SPDX-License-Identifier: MIT
#include "platform/accessibility/accessible_surface.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "platform/accessibility/accessibility.h"
#include "platform/controls/graphic_control.h"
#include "platform/controls/image.h"
#include "platform/core/guarded_call.h"
#include "platform/forms/form.h"
#include "platform/forms/form_window.h"

namespace {

// Qt calls these functions from its own frames, often on behalf of another
// process: whatever goes wrong in our code is reported and Qt gets `fallback`.
template <class T, class Function>
T Guarded(T fallback, Function&& function) noexcept {
  T result = fallback;
  CallGuarded([&] { result = function(); });
  return result;
}

bool OnForm(const std::vector<TControl*>& controls, const TControl* control) {
  return std::find(controls.begin(), controls.end(), control) != controls.end();
}

// The controls a reader meets, in reading order: top to bottom, and left to
// right where they start at the same height. Decoration and the pieces of
// a text that another control speaks for are left out.
std::vector<TControl*> ReadingOrder(const std::vector<TControl*>& controls) {
  std::vector<TControl*> read;
  for (TControl* control : controls)
    if (!control->AccessibleHidden()) read.push_back(control);
  std::stable_sort(read.begin(), read.end(), [](const TControl* a, const TControl* b) {
    const TRect first = a->AccessibleBounds(), second = b->AccessibleBounds();
    return first.Top != second.Top ? first.Top < second.Top : first.Left < second.Left;
  });
  return read;
}

}  // namespace

// PaintedControlInterface: a label or picture as assistive technology sees
// it. It has no object of its own: Qt's cache files an interface with an
// object under that object, where the surface's own interface already is, and
// an event for an interface with an object goes to the object's interface.
class PaintedControlInterface final : public QAccessibleInterface {
 public:
  PaintedControlInterface(FormSurface* surface, const TGraphicControl& control)
      : surface_(surface),
        control_(&control),
        role_(dynamic_cast<const TImage*>(&control) ? QAccessible::Graphic
                                                    : QAccessible::StaticText) {}

  bool StandsFor(const TGraphicControl& control) const { return control_ == &control; }

  // The control while it is on its form; nullptr from the moment it is found
  // gone, for good, so that a later control at the same address is never
  // taken for it.
  const TGraphicControl* Control() const {
    if (!control_) return nullptr;
    auto* surface = dynamic_cast<FormSurface*>(surface_.data());
    if (!surface) return nullptr;
    if (!OnForm(surface->Form().Controls(), control_)) {
      control_ = nullptr;
      return nullptr;
    }
    return static_cast<const TGraphicControl*>(control_);
  }

  bool isValid() const override {
    return Guarded(false, [this] { return Control() != nullptr; });
  }

  QObject* object() const override { return nullptr; }

  QWindow* window() const override {
    return Guarded<QWindow*>(nullptr, [this]() -> QWindow* {
      QAccessibleInterface* surface = parent();
      return surface ? surface->window() : nullptr;
    });
  }

  QAccessibleInterface* parent() const override {
    return Guarded<QAccessibleInterface*>(
        nullptr, [this] { return QAccessible::queryAccessibleInterface(surface_.data()); });
  }

  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text kind) const override {
    return Guarded(QString(), [this, kind] {
      const TGraphicControl* control = Control();
      if (!control) return QString();
      switch (kind) {
        case QAccessible::Name:
          return QString::fromStdString(control->AccessibleName().empty()
                                            ? control->AccessibleText()
                                            : control->AccessibleName());
        case QAccessible::Description:
          return QString::fromStdString(control->AccessibleDescription());
        case kControlNameText:
          return QString::fromStdString(control->Name());
        default:
          return QString();
      }
    });
  }

  // Painted text is the program's to change, not the user's.
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    return Guarded(QRect(), [this] {
      const TGraphicControl* control = Control();
      if (!control) return QRect();
      const TRect bounds = control->AccessibleBounds();
      const QPoint topLeft = surface_->mapToGlobal(QPoint(bounds.Left, bounds.Top));
      return QRect(topLeft, QSize(bounds.Width(), bounds.Height()));
    });
  }

  QAccessible::Role role() const override { return role_; }

  QAccessible::State state() const override {
    QAccessible::State gone;
    gone.invalid = true;
    gone.invisible = true;
    return Guarded(gone, [this, gone] {
      const TGraphicControl* control = Control();
      if (!control) return gone;
      QAccessible::State state;
      state.invisible = !control->Visible() || !surface_->isVisible();
      state.disabled = !control->Enabled() || !surface_->isEnabled();
      return state;
    });
  }

 private:
  QPointer<QWidget> surface_;
  // Kept as the form lists it, so that it is only ever compared, never
  // followed, until it is known to be on the form.
  mutable const TControl* control_;
  QAccessible::Role role_;
};

AccessibleSurface::AccessibleSurface(FormSurface* surface)
    : QAccessibleWidget(surface, QAccessible::Client) {}

AccessibleSurface::~AccessibleSurface() {
  // The painted children go with the surface; the check keeps us from
  // deleting an id that the cache has already emptied while shutting down.
  for (const Painted& painted : painted_) {
    if (QAccessible::accessibleInterface(painted.id) == painted.interface) {
      QAccessible::deleteAccessibleInterface(painted.id);
    }
  }
}

FormSurface* AccessibleSurface::Surface() const { return dynamic_cast<FormSurface*>(widget()); }

QAccessibleInterface* AccessibleSurface::parent() const {
  return Guarded<QAccessibleInterface*>(nullptr, [this]() -> QAccessibleInterface* {
    const FormSurface* surface = Surface();
    return surface ? QAccessible::queryAccessibleInterface(surface->window())
                   : QAccessibleWidget::parent();
  });
}

int AccessibleSurface::childCount() const {
  return Guarded(0, [this] {
    const FormSurface* surface = Surface();
    return surface ? static_cast<int>(ReadingOrder(surface->Form().Controls()).size()) : 0;
  });
}

QAccessibleInterface* AccessibleSurface::child(int index) const {
  return Guarded<QAccessibleInterface*>(nullptr, [this, index]() -> QAccessibleInterface* {
    const FormSurface* surface = Surface();
    if (!surface || index < 0) return nullptr;
    const std::vector<TControl*> controls = ReadingOrder(surface->Form().Controls());
    if (static_cast<std::size_t>(index) >= controls.size()) return nullptr;
    TControl* control = controls[static_cast<std::size_t>(index)];
    if (auto* graphic = dynamic_cast<TGraphicControl*>(control)) {
      return InterfaceOfUnguarded(*graphic);
    }
    if (auto* native = dynamic_cast<TWinControl*>(control)) {
      return QAccessible::queryAccessibleInterface(native->Widget());
    }
    return nullptr;
  });
}

int AccessibleSurface::indexOfChild(const QAccessibleInterface* child) const {
  return Guarded(-1, [this, child] {
    const FormSurface* surface = Surface();
    if (!surface || !child) return -1;
    const std::vector<TControl*> controls = ReadingOrder(surface->Form().Controls());
    const TControl* wanted = nullptr;
    if (const QObject* object = child->object()) {
      for (const TControl* control : controls) {
        auto* native = dynamic_cast<const TWinControl*>(control);
        if (native && native->Widget() == object) wanted = control;
      }
    } else if (auto* painted = dynamic_cast<const PaintedControlInterface*>(child)) {
      wanted = painted->Control();
    }
    const auto found = std::find(controls.begin(), controls.end(), wanted);
    return wanted && found != controls.end() ? static_cast<int>(found - controls.begin()) : -1;
  });
}

QAccessibleInterface* AccessibleSurface::childAt(int x, int y) const {
  return Guarded<QAccessibleInterface*>(nullptr, [this, x, y]() -> QAccessibleInterface* {
    FormSurface* surface = Surface();
    if (!surface) return nullptr;
    const QPoint point = surface->mapFromGlobal(QPoint(x, y));
    if (!surface->rect().contains(point)) return nullptr;
    const auto& controls = surface->Form().Controls();

    // Native controls lie above every painted one. Qt knows their stacking
    // and skips hidden ones; its answer may be an inner part of a control
    // (a list's viewport), so climb to the control's own widget.
    QWidget* hit = surface->childAt(point);
    while (hit && hit->parentWidget() != surface) hit = hit->parentWidget();
    if (hit) {
      for (const TControl* control : controls) {
        auto* native = dynamic_cast<const TWinControl*>(control);
        if (native && native->Widget() == hit && !native->AccessibleHidden())
          return QAccessible::queryAccessibleInterface(hit);
      }
    }

    // Painted controls are drawn in creation order, so the last one wins.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
      auto* graphic = dynamic_cast<const TGraphicControl*>(*it);
      if (!graphic || !graphic->Visible()) continue;
      const QRect bounds = ToQRect(graphic->BoundsRect());
      // A piece of a text answers for the control that speaks for it.
      if (graphic->AccessibleHidden() && bounds.contains(point)) {
        for (const TControl* speaker : controls) {
          auto* whole = dynamic_cast<const TGraphicControl*>(speaker);
          if (whole && !whole->AccessibleHidden() && whole->Visible() &&
              ToQRect(whole->AccessibleBounds()).contains(point))
            return InterfaceOfUnguarded(*whole);
        }
        continue;
      }
      if (bounds.contains(point)) return InterfaceOfUnguarded(*graphic);
    }
    return nullptr;
  });
}

QAccessibleInterface* AccessibleSurface::InterfaceOf(const TGraphicControl& control) const {
  return Guarded<QAccessibleInterface*>(nullptr,
                                        [this, &control] { return InterfaceOfUnguarded(control); });
}

QAccessibleInterface* AccessibleSurface::InterfaceOfUnguarded(
    const TGraphicControl& control) const {
  FormSurface* surface = Surface();
  if (!surface || !OnForm(surface->Form().Controls(), &control) || control.AccessibleHidden())
    return nullptr;
  // Let every interface check its control first: one whose control has gone
  // lets go of it, and a new control at the same address gets its own.
  for (const Painted& painted : painted_) painted.interface->Control();
  for (const Painted& painted : painted_) {
    if (painted.interface->StandsFor(control)) return painted.interface;
  }
  painted_.reserve(painted_.size() + 1);
  auto* interface = new PaintedControlInterface(surface, control);
  const QAccessible::Id id = QAccessible::registerAccessibleInterface(interface);
  painted_.push_back({interface, id});
  return interface;
}

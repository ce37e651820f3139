// SPDX-License-Identifier: MIT
#include "platform/accessibility/accessibility.h"

#include <QAccessibleWidget>

#include "platform/accessibility/accessible_surface.h"
#include "platform/controls/graphic_control.h"
#include "platform/controls/win_control.h"
#include "platform/core/guarded_call.h"
#include "platform/forms/form.h"
#include "platform/forms/form_window.h"

namespace {

// A form's window as assistive technology sees it: a top-level window named
// by its title whose one child is the client surface. The scrolling parts
// between the two are how the platform lays the surface out, nothing a
// reader should have to step through.
class AccessibleFormWindow final : public QAccessibleWidget {
 public:
  explicit AccessibleFormWindow(FormWindow* window)
      : QAccessibleWidget(window, QAccessible::Window) {}

  int childCount() const override { return Surface() ? 1 : 0; }

  QAccessibleInterface* child(int index) const override {
    QWidget* surface = Surface();
    return surface && index == 0 ? QAccessible::queryAccessibleInterface(surface) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    QWidget* surface = Surface();
    return surface && child && child->object() == surface ? 0 : -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* surface = child(0);
    return surface && surface->rect().contains(x, y) ? surface : nullptr;
  }

 private:
  QWidget* Surface() const {
    QWidget* surface = nullptr;
    CallGuarded([&] {
      if (auto* window = dynamic_cast<FormWindow*>(widget()))
        surface = window->Form().ClientWidget();
    });
    return surface;
  }
};

QAccessibleInterface* CreateInterface(const QString& key, QObject* object) {
  // Our widgets carry no meta-object of their own, so Qt asks for them under
  // their Qt base class. While a widget is still being built or torn down it
  // is no FormSurface or FormWindow yet (or any more), and Qt's plain
  // interface will do.
  if (key != QLatin1String("QWidget")) return nullptr;
  QAccessibleInterface* interface = nullptr;
  CallGuarded([&] {
    if (auto* surface = dynamic_cast<FormSurface*>(object)) {
      interface = new AccessibleSurface(surface);
    } else if (auto* window = dynamic_cast<FormWindow*>(object)) {
      interface = new AccessibleFormWindow(window);
    }
  });
  return interface;
}

}  // namespace

void InstallAccessibility() {
  // Qt forgets its factories with the application object, so a new
  // application object needs it again.
  QAccessible::installFactory(CreateInterface);
  TGraphicControl::SetTextChangeListener(NotifyAccessibleTextChanged);
}

void NotifyAccessibleTextChanged(TGraphicControl& control) noexcept {
  // Nobody has seen a control that is still being read from its description,
  // or one on a surface not shown yet. Asking whether anybody listens is what
  // sets the platform's accessibility up, a connection to the session bus, so
  // that waits until there is a window to speak of.
  if (control.Loading()) return;
  TWinControl* parent = control.Parent();
  auto* surface = parent ? dynamic_cast<FormSurface*>(parent->ClientWidget()) : nullptr;
  if (!surface || !surface->isVisible() || !QAccessible::isActive()) return;
  CallGuarded([&control, surface] {
    auto* surfaceInterface =
        dynamic_cast<AccessibleSurface*>(QAccessible::queryAccessibleInterface(surface));
    if (!surfaceInterface) return;
    if (QAccessibleInterface* painted = surfaceInterface->InterfaceOf(control)) {
      QAccessibleEvent event(painted, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&event);
    }
  });
}

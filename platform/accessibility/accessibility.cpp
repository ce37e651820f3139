// SPDX-License-Identifier: MIT
#include "platform/accessibility/accessibility.h"

#include <QAccessibleWidget>

#include "platform/accessibility/accessible_surface.h"
#include "platform/controls/graphic_control.h"
#include "platform/controls/win_control.h"
#include "platform/forms/form_window.h"
#include "platform/shell/guarded_call.h"

namespace {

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
      // A top-level window, named by its title like any other.
      interface = new QAccessibleWidget(window, QAccessible::Window);
    }
  });
  return interface;
}

}  // namespace

void InstallAccessibility() {
  // Qt forgets its factories with the application object, so a new
  // application object needs it again.
  QAccessible::installFactory(CreateInterface);
}

void NotifyAccessibleTextChanged(TGraphicControl& control) noexcept {
  if (!QAccessible::isActive()) return;
  // Nobody has seen a control that is still being read from its description.
  if (control.Loading()) return;
  CallGuarded([&control] {
    TWinControl* parent = control.Parent();
    auto* surface = parent ? dynamic_cast<FormSurface*>(parent->ClientWidget()) : nullptr;
    if (!surface) return;
    auto* surfaceInterface =
        dynamic_cast<AccessibleSurface*>(QAccessible::queryAccessibleInterface(surface));
    if (!surfaceInterface) return;
    if (QAccessibleInterface* painted = surfaceInterface->InterfaceOf(control)) {
      QAccessibleEvent event(painted, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&event);
    }
  });
}

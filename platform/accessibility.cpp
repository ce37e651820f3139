// SPDX-License-Identifier: MIT
#include "platform/accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "platform/accessible_surface.h"
#include "platform/form_window.h"
#include "platform/graphic_control.h"
#include "platform/guarded_call.h"
#include "platform/win_control.h"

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

// A button is read by its caption, which Qt's interface takes from the button
// itself. The edit box and the list box have no caption, and our windows put
// no label beside them that Qt could take a name from, so they are named by
// their control name.
void NameNativeControl(QObject& object) {
  if (!object.isWidgetType()) return;
  auto& widget = static_cast<QWidget&>(object);
  if (!widget.accessibleName().isEmpty() || widget.objectName().isEmpty()) return;
  if (!dynamic_cast<FormSurface*>(widget.parentWidget())) return;
  if (qobject_cast<QAbstractButton*>(&widget)) return;
  widget.setAccessibleName(widget.objectName());
}

// Names native controls before anyone can see them. Every widget is polished
// before it is first shown; the check on showing covers a control whose name
// came only after that.
class NativeControlNamer final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show) {
      CallGuarded([watched] { NameNativeControl(*watched); });
    }
    return false;
  }
};

}  // namespace

void InstallAccessibility() {
  // Qt forgets its factories with the application object, and the namer
  // goes with it too, so a new application object needs both again.
  QAccessible::installFactory(CreateInterface);
  static QPointer<NativeControlNamer> namer;
  if (!namer && qApp) {
    namer = new NativeControlNamer(qApp);
    qApp->installEventFilter(namer);
  }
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

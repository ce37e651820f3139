// SPDX-License-Identifier: MIT
#include "platform/accessibility/accessibility.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <algorithm>
#include <vector>

#include "platform/accessibility/accessible_scroll_bar.h"
#include "platform/accessibility/accessible_surface.h"
#include "platform/controls/graphic_control.h"
#include "platform/controls/win_control.h"
#include "platform/core/guarded_call.h"
#include "platform/forms/form.h"
#include "platform/forms/form_window.h"

namespace {

// A form's window as assistive technology sees it: a top-level window named
// by its title whose children are the client surface and, while they show,
// the scroll bars that bring the rest of the surface into view. The
// scrolling parts between them are how the platform lays the surface out,
// nothing a reader should have to step through.
class AccessibleFormWindow final : public QAccessibleWidget {
 public:
  explicit AccessibleFormWindow(FormWindow* window)
      : QAccessibleWidget(window, QAccessible::Window) {}

  int childCount() const override { return static_cast<int>(Children().size()); }

  QAccessibleInterface* child(int index) const override {
    const std::vector<QWidget*> children = Children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    const std::vector<QWidget*> children = Children();
    const auto found = std::find(children.begin(), children.end(), child->object());
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    // The bars lie over the surface's edges, so they are asked first.
    const std::vector<QWidget*> children = Children();
    for (auto widget = children.rbegin(); widget != children.rend(); ++widget) {
      QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(*widget);
      if (interface && interface->rect().contains(x, y)) return interface;
    }
    return nullptr;
  }

 private:
  // The surface first, then each bar on show.
  std::vector<QWidget*> Children() const {
    std::vector<QWidget*> children;
    CallGuarded([&] {
      auto* window = dynamic_cast<FormWindow*>(widget());
      if (!window) return;
      if (QWidget* surface = window->Form().ClientWidget()) children.push_back(surface);
      auto* scroller =
          window->findChild<QAbstractScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
      if (!scroller) return;
      for (QWidget* bar : {static_cast<QWidget*>(scroller->horizontalScrollBar()),
                           static_cast<QWidget*>(scroller->verticalScrollBar())})
        if (bar->isVisible()) children.push_back(bar);
    });
    return children;
  }
};

QAccessibleInterface* CreateInterface(const QString& key, QObject* object) {
  // Our widgets carry no meta-object of their own, so Qt asks for them under
  // their Qt base class. While a widget is still being built or torn down it
  // is no FormSurface or FormWindow yet (or any more), and Qt's plain
  // interface will do.
  QAccessibleInterface* interface = nullptr;
  if (key == QLatin1String("QScrollBar")) {
    CallGuarded(
        [&] { interface = AccessibleFormScrollBar::Create(static_cast<QScrollBar*>(object)); });
    return interface;
  }
  if (key != QLatin1String("QWidget")) return nullptr;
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

// SPDX-License-Identifier: MIT
#include "platform/accessibility/accessibility.h"

#include <QAccessibleWidget>
#include <QPointer>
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

// What a window says to assistive technology without moving the focus: a
// notification, shown each time it has something to say. It has no object
// of its own; the window's interface owns it through Qt's cache.
class AnnouncementInterface final : public QAccessibleInterface {
 public:
  explicit AnnouncementInterface(QWidget* window) : window_(window) {}

  void Say(const QString& text) {
    text_ = text;
    // Said again, it is hidden first: a reader speaks a notification as it
    // comes into view.
    if (shown_) {
      shown_ = false;
      QAccessibleEvent hidden(this, QAccessible::ObjectHide);
      QAccessible::updateAccessibility(&hidden);
    }
    shown_ = true;
    QAccessibleEvent show(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&show);
  }

  bool isValid() const override { return !window_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(window_.data());
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? text_ : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !shown_;
    return state;
  }

 private:
  QPointer<QWidget> window_;
  QString text_;
  bool shown_ = false;
};

// A form's window as assistive technology sees it: a top-level window named
// by its title whose children are the client surface and, while they show,
// the scroll bars that bring the rest of the surface into view. The
// scrolling parts between them are how the platform lays the surface out,
// nothing a reader should have to step through.
class AccessibleFormWindow final : public QAccessibleWidget {
 public:
  explicit AccessibleFormWindow(FormWindow* window)
      : QAccessibleWidget(window, QAccessible::Window) {}

  ~AccessibleFormWindow() override {
    if (announcement_ && QAccessible::accessibleInterface(announcementId_) == announcement_)
      QAccessible::deleteAccessibleInterface(announcementId_);
  }

  AnnouncementInterface& Announcement() {
    if (!announcement_) {
      announcement_ = new AnnouncementInterface(widget());
      announcementId_ = QAccessible::registerAccessibleInterface(announcement_);
    }
    return *announcement_;
  }

  // The announcement, once there is one, comes last.
  int childCount() const override {
    return static_cast<int>(Children().size()) + (announcement_ ? 1 : 0);
  }

  QAccessibleInterface* child(int index) const override {
    const std::vector<QWidget*> children = Children();
    const int count = static_cast<int>(children.size());
    if (announcement_ && index == count) return announcement_;
    if (index < 0 || index >= count) return nullptr;
    return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    const std::vector<QWidget*> children = Children();
    if (announcement_ && child == announcement_) return static_cast<int>(children.size());
    if (!child->object()) return -1;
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

  AnnouncementInterface* announcement_ = nullptr;
  QAccessible::Id announcementId_ = 0;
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

void AnnounceToAssistiveTechnology(TForm& form, const std::string& text) noexcept {
  // Nobody listens before the window is shown, and asking whether anybody
  // does sets the platform's accessibility up: as for a changed text.
  QWidget* window = form.Widget();
  if (!window || !window->isVisible() || !QAccessible::isActive()) return;
  CallGuarded([window, &text] {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window, QString::fromStdString(text));
    QAccessible::updateAccessibility(&event);
#else
    // Before Qt has announcements of its own, a notification that shows is
    // what screen readers speak.
    auto* interface =
        dynamic_cast<AccessibleFormWindow*>(QAccessible::queryAccessibleInterface(window));
    if (interface) interface->Announcement().Say(QString::fromStdString(text));
#endif
  });
}

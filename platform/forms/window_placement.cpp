// SPDX-License-Identifier: MIT
#include "platform/forms/window_placement.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>

#include "platform/core/guarded_call.h"
#include "platform/graphics/screen.h"

namespace {

std::uint32_t InternAtom(const char* name) {
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return XCB_ATOM_NONE;
  xcb_connection_t* connection = x11->connection();
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const std::uint32_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

WorkAreaPlacement::WorkAreaPlacement(QWidget& window) : QObject(&window), window_(window) {
  WatchScreen(QGuiApplication::primaryScreen());
  connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
    WatchScreen(screen);
    Schedule();
  });
  frameExtentsAtom_ = InternAtom("_NET_FRAME_EXTENTS");
  if (frameExtentsAtom_ != XCB_ATOM_NONE)
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WorkAreaPlacement::~WorkAreaPlacement() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeNativeEventFilter(this);
  }
}

bool WorkAreaPlacement::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
  if (change->atom == frameExtentsAtom_ && window_.internalWinId() &&
      change->window == static_cast<xcb_window_t>(window_.internalWinId())) {
    Schedule();
  }
  return false;
}

void WorkAreaPlacement::WatchScreen(QScreen* screen) {
  disconnect(screenConnection_);
  if (!screen) return;
  screenConnection_ =
      connect(screen, &QScreen::availableGeometryChanged, this, [this] { Schedule(); });
}

void WorkAreaPlacement::PlaceNow() {
  // A maximised window is the window manager's to keep on the work area, and
  // asking for a geometry would take it out of that state.
  if (window_.isMinimized() || window_.isMaximized()) return;
  const QRect area = ToQRect(Screen->WorkAreaRect());
  if (area.isEmpty()) return;
  // The frame's thickness as the window manager reports it now: the
  // widget's own frame geometry is only brought up to date by a move or a
  // resize, and a change of state can change the frame without either.
  const QWindow* handle = window_.windowHandle();
  const QMargins frameMargins = handle ? handle->frameMargins() : QMargins();
  const QRect inside = handle ? handle->geometry() : window_.geometry();
  if (inside.marginsAdded(frameMargins) == area) return;
  window_.setGeometry(area.marginsRemoved(frameMargins));
}

void WorkAreaPlacement::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    CallGuarded([this] { PlaceNow(); });
  });
}

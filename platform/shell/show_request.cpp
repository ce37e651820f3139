// SPDX-License-Identifier: MIT
#include "platform/shell/show_request.h"

TWindowState ApplyShowRequest(TWindowState stored, int request) {
  switch (request) {
    case kShowMaximized:
      return wsMaximized;
    case kShowMinimizedNoActivate:
      return wsMinimized;
    default:
      return stored;
  }
}

int StartupShowRequest() { return kShowDefault; }

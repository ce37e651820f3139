// SPDX-License-Identifier: MIT
// The start-up show request: what the launcher asks of the first window.
#pragma once

#include "platform/forms/form.h"

// The two requests the program acts on; every other value is ignored.
inline constexpr int kShowMaximized = 3;
inline constexpr int kShowMinimizedNoActivate = 7;
inline constexpr int kShowDefault = 10;

// The state the main window opens in, given its stored state and the request.
TWindowState ApplyShowRequest(TWindowState stored, int request);

// What the desktop handed the process. Linux launchers pass no such request,
// so this is the default request and the window opens in its stored state.
int StartupShowRequest();

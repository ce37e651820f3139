// SPDX-License-Identifier: MIT
// Ending with the user's session: a log-off or shutdown asks nothing and
// ends the program the normal way, with exit code 0.
#pragma once

#include <functional>

// Lets the session manager's query pass, and turns SIGTERM (what a desktop
// sends when the session ends) into `terminate` on the GUI thread.
void WatchForSessionEnd(std::function<void()> terminate);

// SPDX-License-Identifier: MIT
// SIGTERM ends a bench program cleanly through its event loop, as it ends
// dorvelik, so that every program under measurement finishes the same way
// (callgrind writes its counts on a normal exit).
// The program's own watch (WatchForSessionEnd) is not called: it would link
// the layer's error display into the yardsticks, which would then measure
// more than the floor they stand for.
#pragma once

class QApplication;

void QuitOnSigterm(QApplication& application);

// SPDX-License-Identifier: MIT
// SIGTERM ends a bench program cleanly through its event loop, as it ends
// dorvelik, so that every program under measurement finishes the same way
// (callgrind writes its counts on a normal exit).
#pragma once

class QApplication;

void QuitOnSigterm(QApplication& application);

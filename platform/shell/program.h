// SPDX-License-Identifier: MIT
// The frame around the program body: sets the platform up, runs the body, and
// turns an error that escapes start-up into the start-up failure and exit 1.
#pragma once

#include <functional>

// Returns the process's exit code: 0 after a normal close, 1 after a failure
// during start-up.
int RunProgram(int argc, char** argv, const std::function<void()>& body);

// SPDX-License-Identifier: MIT
// What the user sees when start-up fails: the "Application Error" box (or, with
// no display to show it on, the same text on standard error), then exit code 1.
#pragma once

#include <exception>

#include "platform/core/failure_text.h"

inline constexpr const char* kStartupFailureCaption = "Application Error";
inline constexpr int kStartupFailureExitCode = 1;

// Shows the failure (box when a GUI application exists, else standard error).
// Returns the exit code the process must end with.
int ReportStartupFailure(std::exception_ptr error);

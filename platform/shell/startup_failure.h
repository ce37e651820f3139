// SPDX-License-Identifier: MIT
// What the user sees when start-up fails: the "Application Error" box (or, with
// no display to show it on, the same text on standard error), then exit code 1.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

// "Exception <class> in module <module> at <8 hex digits>.\r\n<message>[.]\r\n"
std::string StartupFailureText(std::string_view className, std::string_view moduleName,
                               std::uint32_t address, std::string_view message);

// The text for whatever escaped: one of our exceptions, a standard one, or
// something else entirely.
std::string StartupFailureTextFor(std::exception_ptr error);

inline constexpr const char* kStartupFailureCaption = "Application Error";
inline constexpr int kStartupFailureExitCode = 1;

// Shows the failure (box when a GUI application exists, else standard error).
// Returns the exit code the process must end with.
int ReportStartupFailure(std::exception_ptr error);

// Writes the failure text to standard error; used where no box can be shown.
void WriteStartupFailureToStderr(const std::string& text);

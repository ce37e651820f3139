// SPDX-License-Identifier: MIT
// The text that tells what escaped, as a failed start-up shows it: the
// exception's class, the module and offset of the code that raised it, and
// its message. Also what goes to standard error where no box can be shown.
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

// Writes the failure text to standard error; used where no box can be shown.
void WriteStartupFailureToStderr(const std::string& text);

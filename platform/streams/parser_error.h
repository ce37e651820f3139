// SPDX-License-Identifier: MIT
// Errors in the text source of a window description. They only ever reach
// the developer running the packer, so each names the line and what the
// parser wanted to see there.
#pragma once

#include <string_view>

#include "platform/core/exceptions.h"

DORVELIK_EXCEPTION_CLASS(EParserError, Exception);

// Raises EParserError with the message "Line <line>: <what>".
[[noreturn]] void ThrowParserError(int line, std::string_view what);

// SPDX-License-Identifier: MIT
#include "platform/core/exceptions.h"

#include <utility>

// Kept out of line so that the return address is the raising code, not ours.
__attribute__((noinline)) Exception::Exception(std::string message)
    : message_(std::move(message)), raiseAddress_(__builtin_return_address(0)) {}

__attribute__((noinline)) Exception::Exception(std::string message, TextSpan input)
    : message_(std::move(message)), input_(input), raiseAddress_(__builtin_return_address(0)) {}

Exception::~Exception() = default;

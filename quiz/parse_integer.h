// SPDX-License-Identifier: MIT
// Converting a typed answer to an integer.
#pragma once

#include <cstdint>
#include <string_view>

// Accepts leading spaces, one optional sign, then decimal digits or a hex
// prefix ("$", "x", "X", "0x", "0X") with hex digits, running to the end of
// the text. Decimal values must fit the signed 32-bit range; hex takes up to
// eight significant digits as a two's-complement pattern, and "-" negates it
// modulo 2^32. Bytes are UTF-8; no non-ASCII byte is ever accepted.
// Throws EConvertError "'<text>' is not a valid integer value" otherwise, with
// <text> marked as the error's input.
std::int32_t ParseInteger(std::string_view text);

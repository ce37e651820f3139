// SPDX-License-Identifier: MIT
#include "platform/streams/parser_error.h"

#include <string>

void ThrowParserError(int line, std::string_view what) {
  throw EParserError("Line " + std::to_string(line) + ": " + std::string(what));
}

// SPDX-License-Identifier: MIT
// The spelling rules for names in the window description, shared by the text
// parser, the writer and the reader so that whatever one accepts the others do.
#pragma once

#include <cstddef>
#include <string_view>

// A letter or underscore, then letters, digits and underscores (ASCII only):
// class names, object names, identifier values and set members.
bool IsFormIdentifier(std::string_view text);

// One or more identifiers joined by single dots: "Left", "Font.Height".
bool IsFormPropertyPath(std::string_view text);

// Offset of the first byte that does not belong to well-formed UTF-8 (no
// overlong forms, no surrogates, nothing above U+10FFFF), or npos.
std::size_t FindInvalidUtf8(std::string_view text);

inline bool IsValidUtf8(std::string_view text) {
  return FindInvalidUtf8(text) == std::string_view::npos;
}

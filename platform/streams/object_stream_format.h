// SPDX-License-Identifier: MIT
// The binary object stream: how a window description travels inside the
// executable. The packer writes it at build time, the start-up reader reads it
// back; both take their constants from here.
//
// All integers are little-endian; i32 is a signed 32-bit integer.
//
//   stream     = signature object            nothing may follow the root object
//   signature  = 'D' 'R' 'V' '1'
//   object     = name(class) name(object) property* end child* end
//   child      = object                      at most kMaxObjectDepth levels in all
//   end        = 00
//   property   = name(path) kind value
//   name       = u8 length, then that many bytes
//
// A class name and a property path are never empty, so the 00 that ends the
// properties and the children cannot be taken for one. Class names, object
// names and identifiers are ASCII identifiers; a property path is identifiers
// joined by dots ("Font.Height"). Object names may be empty.
//
//   kind  value
//   01    integer      i32
//   02    string       i32 length n >= 0, then n bytes of UTF-8
//   03    identifier   name (an identifier)
//   04    False        nothing
//   05    True         nothing
//   06    set          name* end         each name an identifier; [] is just 00
//   07    string list  i32 count c >= 0, then c strings as under kind 02
//   0A    binary       i32 length n >= 0, then n bytes
//
// Kind 0A is kept apart on purpose: a stored picture value is exactly kind 0A
// with its length and payload, so the picture machinery can be handed the
// payload as it stands.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::array<std::uint8_t, 4> kFormStreamSignature = {'D', 'R', 'V', '1'};

// Ends a property list, a child list and a set.
inline constexpr std::uint8_t kEndMarker = 0x00;

// Longest name a u8 length can carry.
inline constexpr std::size_t kMaxFormNameLength = 255;

// The root counts as level 1. A crafted stream must not be able to run the
// reader's recursion off the stack; real windows nest a few levels at most.
inline constexpr int kMaxObjectDepth = 64;

enum class FormValueKind : std::uint8_t {
  kInteger = 0x01,
  kString = 0x02,
  kIdent = 0x03,
  kFalse = 0x04,
  kTrue = 0x05,
  kSet = 0x06,
  kStringList = 0x07,
  kBinary = 0x0A,
};

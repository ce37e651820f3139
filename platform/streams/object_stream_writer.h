// SPDX-License-Identifier: MIT
// Writing the binary object stream described in object_stream_format.h.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/streams/form_object.h"
#include "platform/streams/object_stream_format.h"

// Builds a stream piece by piece. It refuses only what the encoding cannot
// carry at all (a name longer than 255 bytes, a length beyond i32), not what
// the reader would refuse, so that tests can assemble damaged streams on
// purpose. WriteFormStream is the checked way to write a whole tree.
class ObjectStreamWriter {
 public:
  void WriteSignature();
  // The class name and object name that open an object.
  void BeginObject(std::string_view className, std::string_view objectName);
  // Ends the property list, then the child list, or a set.
  void WriteEnd();

  // Name, kind and value of one property.
  void WriteProperty(std::string_view path, const FormValue& value);
  // Name and a kind byte of the caller's choice; the value is up to the caller.
  void WritePropertyHeader(std::string_view path, std::uint8_t kind);
  // Kind and encoded value, without a name.
  void WriteValue(const FormValue& value);

  void WriteByte(std::uint8_t value);
  void WriteInt32(std::int32_t value);
  void WriteBytes(std::span<const std::uint8_t> bytes);
  // A u8 length and the bytes.
  void WriteName(std::string_view name);
  // An i32 length and the bytes.
  void WriteCountedBytes(std::span<const std::uint8_t> bytes);
  void WriteCountedString(std::string_view text);

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The whole tree as a stream, signature included. Throws EStreamError, naming
// the object and property, for a tree that the reader would not take back:
// names that are not identifiers, text that is not UTF-8, nesting deeper than
// kMaxObjectDepth, or anything too long for its length field.
std::vector<std::uint8_t> WriteFormStream(const FormObject& root);

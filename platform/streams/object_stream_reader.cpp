// SPDX-License-Identifier: MIT
#include "platform/streams/object_stream_reader.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/core/exceptions.h"
#include "platform/streams/form_names.h"
#include "platform/streams/object_stream_format.h"
#include "platform/streams/read_error.h"

namespace {

// One pass over the stream. It remembers which object and property it is in
// so that every refusal can say where the damage is.
class StreamReader {
 public:
  explicit StreamReader(std::span<const std::uint8_t> stream) : stream_(stream) {}

  FormObject ReadRoot() {
    // A stream shorter than the signature counts as cut short. A full-length but wrong signature
    // gives the invalid-format error. No object is named yet, so both are plain EReadError.
    if (stream_.size() < kFormStreamSignature.size()) Fail(kStreamReadError);
    if (!std::equal(kFormStreamSignature.begin(), kFormStreamSignature.end(), stream_.begin())) {
      throw EReadError(std::string(kInvalidStreamFormat));
    }
    position_ = kFormStreamSignature.size();
    FormObject root = ReadObject(1);
    if (position_ != stream_.size()) {
      // ReadObject has restored objectName_ to empty by now, so it is set to the root's label to
      // make the trailing-bytes message name the root.
      objectName_ = Label(root);
      Fail("Unexpected data after the root object");
    }
    return root;
  }

 private:
  // An unnamed object is named by its class in messages.
  static const std::string& Label(const FormObject& object) {
    return object.name.empty() ? object.className : object.name;
  }

  // Until the first class and object names are read, the message is plain. After that it carries
  // the current object and, inside a value, the property path.
  [[noreturn]] void Fail(std::string_view inner) const {
    if (objectName_.empty()) throw EReadError(std::string(inner));
    ThrowPropertyReadError(objectName_, propertyPath_, std::string(inner));
  }

  FormObject ReadObject(int depth) {
    FormObject object;
    // Until its name is read, damage is reported against the parent.
    object.className = ReadName();
    if (!IsFormIdentifier(object.className)) Fail("Invalid class name");
    object.name = ReadName();
    if (!object.name.empty() && !IsFormIdentifier(object.name)) Fail("Invalid object name");

    // Installs this object's label for its properties and children, and keeps the parent's label
    // to restore once the object ends. An unnamed object is labelled by its class.
    std::string parentName = std::exchange(objectName_, Label(object));
    while (PeekByte() != kEndMarker) object.properties.push_back(ReadProperty());
    // Steps over the 00 that PeekByte has just seen, which ends the property list. The increment
    // at 435 does the same for the child list.
    ++position_;
    while (PeekByte() != kEndMarker) {
      // The check fires only when a child actually follows. At depth 64 a child would be level 65,
      // so the error is raised before any recursion.
      if (depth >= kMaxObjectDepth) {
        Fail("Objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
      }
      object.children.push_back(ReadObject(depth + 1));
    }
    ++position_;
    objectName_ = std::move(parentName);
    return object;
  }

  FormProperty ReadProperty() {
    FormProperty property;
    property.name = ReadName();
    if (!IsFormPropertyPath(property.name)) Fail("Invalid property name");
    // The path is set only after the name is validated, so a bad name is reported against the
    // object alone. It is cleared afterwards so later errors do not name a finished property.
    propertyPath_ = property.name;
    property.value = ReadValue();
    propertyPath_.clear();
    return property;
  }

  FormValue ReadValue() {
    const std::uint8_t kind = ReadByte();
    // A byte that matches no enumerator, such as 08 or 09, falls out of the switch to the
    // unknown-kind error.
    switch (static_cast<FormValueKind>(kind)) {
      case FormValueKind::kInteger:
        return ReadInt32();
      case FormValueKind::kString:
        return FormString{ReadText()};
      case FormValueKind::kIdent:
        return FormIdent{ReadIdentifier()};
      case FormValueKind::kFalse:
        return false;
      case FormValueKind::kTrue:
        return true;
      case FormValueKind::kSet: {
        FormSet set;
        while (PeekByte() != kEndMarker) set.members.push_back(ReadIdentifier());
        ++position_;
        return set;
      }
      case FormValueKind::kStringList: {
        const std::size_t count = ReadLength();
        // Every item takes at least its 4-byte length: a count that cannot
        // fit is cut short, and must not reserve memory first.
        if (count > Remaining() / 4) Fail(kStreamReadError);
        FormStringList list;
        list.items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) list.items.push_back(ReadText());
        return list;
      }
      case FormValueKind::kBinary: {
        // ReadSpan checks the length against the bytes remaining before anything is copied.
        const auto bytes = ReadSpan(ReadLength());
        return FormBinary{{bytes.begin(), bytes.end()}};
      }
    }
    Fail("Unknown value kind " + std::to_string(kind));
  }

  std::string ReadIdentifier() {
    std::string name = ReadName();
    if (!IsFormIdentifier(name)) Fail("Invalid identifier");
    return name;
  }

  std::string ReadText() {
    const auto bytes = ReadSpan(ReadLength());
    std::string text(bytes.begin(), bytes.end());
    if (!IsValidUtf8(text)) Fail("Invalid UTF-8 text");
    return text;
  }

  std::string ReadName() {
    // The u8 length caps a name at 255 bytes.
    const auto bytes = ReadSpan(ReadByte());
    return {bytes.begin(), bytes.end()};
  }

  std::size_t ReadLength() {
    const std::int32_t length = ReadInt32();
    // Negative lengths are refused here. Any non-negative i32 fits in size_t, and ReadSpan still
    // checks it against what remains.
    if (length < 0) Fail("Invalid length " + std::to_string(length));
    return static_cast<std::size_t>(length);
  }

  std::int32_t ReadInt32() {
    const auto bytes = ReadSpan(4);
    std::uint32_t bits = 0;
    // Builds the value little-endian, highest byte first: bytes 01 02 00 00 give 0x201 = 513, and
    // FF FF FF FF casts to -1.
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(bits);
  }

  std::uint8_t PeekByte() const {
    // Running out of bytes is always reported as a cut-short stream, never read past the span.
    if (Remaining() == 0) Fail(kStreamReadError);
    return stream_[position_];
  }

  std::uint8_t ReadByte() {
    const std::uint8_t value = PeekByte();
    ++position_;
    return value;
  }

  std::span<const std::uint8_t> ReadSpan(std::size_t length) {
    if (length > Remaining()) Fail(kStreamReadError);
    const auto bytes = stream_.subspan(position_, length);
    position_ += length;
    return bytes;
  }

  // position_ only advances by amounts already checked against the span, so this subtraction
  // cannot wrap.
  std::size_t Remaining() const { return stream_.size() - position_; }

  std::span<const std::uint8_t> stream_;
  std::size_t position_ = 0;
  std::string objectName_;
  std::string propertyPath_;
};

}  // namespace

FormObject ReadFormStream(std::span<const std::uint8_t> stream) {
  return StreamReader(stream).ReadRoot();
}

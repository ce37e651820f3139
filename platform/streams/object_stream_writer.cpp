// SPDX-License-Identifier: MIT
#include "platform/streams/object_stream_writer.h"

#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/core/exceptions.h"
#include "platform/streams/form_names.h"

namespace {

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  // A view of the string's own bytes with no copy. Each caller writes it at once, while the string
  // is still alive.
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::int32_t CheckedLength(std::size_t size) {
  // The limit is 2147483647 bytes; a block of 2^31 bytes throws instead of wrapping to a negative
  // length.
  if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw EStreamError("Block of " + std::to_string(size) + " bytes is too long for a stream");
  }
  return static_cast<std::int32_t>(size);
}

// Merges several lambdas into one visitor for std::visit. The deduction guide that follows lets it
// be built straight from the lambdas.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

void ObjectStreamWriter::WriteSignature() { WriteBytes(kFormStreamSignature); }

void ObjectStreamWriter::BeginObject(std::string_view className, std::string_view objectName) {
  // Class name first, then object name, the order ReadObject reads them. No marker is written; the
  // caller adds the two WriteEnd calls.
  WriteName(className);
  WriteName(objectName);
}

void ObjectStreamWriter::WriteEnd() { WriteByte(kEndMarker); }

void ObjectStreamWriter::WriteProperty(std::string_view path, const FormValue& value) {
  WriteName(path);
  WriteValue(value);
}

// Any kind byte can go here, including ones the reader rejects, so tests can build damaged
// streams.
void ObjectStreamWriter::WritePropertyHeader(std::string_view path, std::uint8_t kind) {
  WriteName(path);
  WriteByte(kind);
}

// Each alternative writes its kind byte and then its encoding. A bool is just kind 05 or 04, with
// no payload.
void ObjectStreamWriter::WriteValue(const FormValue& value) {
  const auto kind = [this](FormValueKind k) { WriteByte(static_cast<std::uint8_t>(k)); };
  std::visit(Overloaded{
                 [&](std::int32_t v) {
                   kind(FormValueKind::kInteger);
                   WriteInt32(v);
                 },
                 [&](const FormString& v) {
                   kind(FormValueKind::kString);
                   WriteCountedString(v.text);
                 },
                 [&](const FormIdent& v) {
                   kind(FormValueKind::kIdent);
                   WriteName(v.name);
                 },
                 [&](bool v) { kind(v ? FormValueKind::kTrue : FormValueKind::kFalse); },
                 [&](const FormSet& v) {
                   kind(FormValueKind::kSet);
                   // Members are written as names followed by one 00, so an empty set is the kind
                   // byte 06 and then 00.
                   for (const std::string& member : v.members) WriteName(member);
                   WriteEnd();
                 },
                 [&](const FormStringList& v) {
                   kind(FormValueKind::kStringList);
                   // The item count comes first, then each item with its own i32 length.
                   WriteInt32(CheckedLength(v.items.size()));
                   for (const std::string& item : v.items) WriteCountedString(item);
                 },
                 [&](const FormBinary& v) {
                   kind(FormValueKind::kBinary);
                   WriteCountedBytes(v.bytes);
                 },
             },
             value);
}

void ObjectStreamWriter::WriteByte(std::uint8_t value) { bytes_.push_back(value); }

void ObjectStreamWriter::WriteInt32(std::int32_t value) {
  // The cast keeps the two's complement bits, and the lowest byte goes out first: -2 becomes FE FF
  // FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) {
    WriteByte(static_cast<std::uint8_t>(bits >> shift));
  }
}

void ObjectStreamWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  // Grown first, then copied: GCC 12's -O3 takes an insert into an empty
  // vector for an overflow and warns.
  if (bytes.empty()) return;
  const std::size_t offset = bytes_.size();
  bytes_.resize(offset + bytes.size());
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
}

void ObjectStreamWriter::WriteName(std::string_view name) {
  // The u8 length field carries 255 at most. A 255-byte name passes; 256 bytes throws.
  if (name.size() > kMaxFormNameLength) {
    throw EStreamError("Name of " + std::to_string(name.size()) +
                       " bytes is too long for a stream");
  }
  WriteByte(static_cast<std::uint8_t>(name.size()));
  WriteBytes(AsBytes(name));
}

void ObjectStreamWriter::WriteCountedBytes(std::span<const std::uint8_t> bytes) {
  WriteInt32(CheckedLength(bytes.size()));
  WriteBytes(bytes);
}

void ObjectStreamWriter::WriteCountedString(std::string_view text) {
  WriteCountedBytes(AsBytes(text));
}

namespace {

// Refuses, before anything is written, a tree that would not read back.
class TreeChecker {
 public:
  void CheckObject(const FormObject& object, int depth) {
    // The label is chosen exactly as the reader chooses it, so both sides name an unnamed object
    // by its class.
    const std::string& label = object.name.empty() ? object.className : object.name;
    // Depth is checked at the start of each call, so recursion stops at level 65 with the root
    // counted as 1.
    if (depth > kMaxObjectDepth) {
      Fail(label, "", "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
    }
    // The last argument picks the rule: false for a plain identifier, true for a dotted property
    // path.
    CheckName(label, "", "class name ", object.className, false);
    if (!object.name.empty()) CheckName(label, "", "object name ", object.name, false);
    for (const FormProperty& property : object.properties) {
      CheckName(label, "", "property name ", property.name, true);
      CheckValue(label, property);
    }
    for (const FormObject& child : object.children) CheckObject(child, depth + 1);
  }

 private:
  [[noreturn]] static void Fail(const std::string& object, const std::string& path,
                                const std::string& what) {
    // Gives, for example, "Cannot write Form1.Caption: text is not valid UTF-8"; object-level
    // failures omit the dot and path.
    throw EStreamError("Cannot write " + object + (path.empty() ? "" : ".") + path + ": " + what);
  }

  static void CheckName(const std::string& object, const std::string& path, const std::string& role,
                        const std::string& name, bool dotted) {
    if (name.size() > kMaxFormNameLength) {
      Fail(object, path, role + "longer than " + std::to_string(kMaxFormNameLength) + " bytes");
    }
    if (dotted ? !IsFormPropertyPath(name) : !IsFormIdentifier(name)) {
      Fail(object, path,
           role + "\"" + name + "\" is not " + (dotted ? "a dotted identifier" : "an identifier"));
    }
  }

  // Integers, booleans and binary values need no check here. Lengths of strings, lists and binary
  // data are left to CheckedLength during writing.
  static void CheckValue(const std::string& object, const FormProperty& property) {
    const auto text = [&](const std::string& value) {
      if (!IsValidUtf8(value)) Fail(object, property.name, "text is not valid UTF-8");
    };
    const auto identifier = [&](const std::string& name) {
      // The empty role makes the message read, for example, "\"x\" is not an identifier".
      CheckName(object, property.name, "", name, false);
    };
    std::visit(Overloaded{
                   [](std::int32_t) {},
                   [](bool) {},
                   [](const FormBinary&) {},
                   [&](const FormString& v) { text(v.text); },
                   [&](const FormIdent& v) { identifier(v.name); },
                   [&](const FormSet& v) {
                     for (const std::string& member : v.members) identifier(member);
                   },
                   [&](const FormStringList& v) {
                     for (const std::string& item : v.items) text(item);
                   },
               },
               property.value);
  }
};

// Properties, 00, children, 00: the same order ReadObject expects.
void WriteObject(ObjectStreamWriter& writer, const FormObject& object) {
  writer.BeginObject(object.className, object.name);
  for (const FormProperty& property : object.properties) {
    writer.WriteProperty(property.name, property.value);
  }
  writer.WriteEnd();
  for (const FormObject& child : object.children) WriteObject(writer, child);
  writer.WriteEnd();
}

}  // namespace

std::vector<std::uint8_t> WriteFormStream(const FormObject& root) {
  // The whole tree is checked before the writer is even built, so a refused tree leaves no partial
  // stream.
  TreeChecker().CheckObject(root, 1);
  ObjectStreamWriter writer;
  writer.WriteSignature();
  WriteObject(writer, root);
  // Moves the buffer out rather than copying it; the writer is discarded right after.
  return writer.TakeBytes();
}

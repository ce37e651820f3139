// SPDX-License-Identifier: MIT
// Reading typed settings out of the window description's values. Each
// conversion refuses a value of the wrong kind with the same inner message, so
// the reader's "Error reading Obj.Prop: ..." text reads alike for all of them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/streams/form_object.h"

class TComponent;
using TNotifyEvent = std::function<void(TComponent* Sender)>;

inline constexpr std::string_view kInvalidPropertyValue = "Invalid property value";

// What a property setter may need of the object being built beyond the value:
// the root form, which publishes the handler methods by name.
class PropertyContext {
 public:
  virtual ~PropertyContext() = default;
  virtual TNotifyEvent ResolveEvent(std::string_view methodName) const = 0;
};

[[noreturn]] void ThrowInvalidPropertyValue();

std::int32_t AsInteger(const FormValue& value);
bool AsBoolean(const FormValue& value);
const std::string& AsString(const FormValue& value);
const std::string& AsIdent(const FormValue& value);
const std::vector<std::string>& AsSet(const FormValue& value);
const std::vector<std::string>& AsStringList(const FormValue& value);
const std::vector<std::uint8_t>& AsBinary(const FormValue& value);

// An identifier looked up in a table of names; any other name is refused.
template <class Enum, std::size_t N>
Enum AsEnum(const FormValue& value, const std::pair<std::string_view, Enum> (&names)[N]) {
  const std::string& name = AsIdent(value);
  for (const auto& [text, member] : names) {
    if (text == name) return member;
  }
  ThrowInvalidPropertyValue();
}

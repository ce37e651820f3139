// SPDX-License-Identifier: MIT
#include "platform/controls/property_values.h"

#include "platform/core/exceptions.h"

void ThrowInvalidPropertyValue() { throw EReadError(std::string(kInvalidPropertyValue)); }

namespace {

template <class T>
const T& Expect(const FormValue& value) {
  if (const T* typed = std::get_if<T>(&value)) return *typed;
  ThrowInvalidPropertyValue();
}

}  // namespace

std::int32_t AsInteger(const FormValue& value) { return Expect<std::int32_t>(value); }
bool AsBoolean(const FormValue& value) { return Expect<bool>(value); }
const std::string& AsString(const FormValue& value) { return Expect<FormString>(value).text; }
const std::string& AsIdent(const FormValue& value) { return Expect<FormIdent>(value).name; }
const std::vector<std::string>& AsSet(const FormValue& value) {
  return Expect<FormSet>(value).members;
}
const std::vector<std::string>& AsStringList(const FormValue& value) {
  return Expect<FormStringList>(value).items;
}
const std::vector<std::uint8_t>& AsBinary(const FormValue& value) {
  return Expect<FormBinary>(value).bytes;
}

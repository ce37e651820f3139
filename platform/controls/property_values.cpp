// SPDX-License-Identifier: MIT
#include "platform/controls/property_values.h"

#include "platform/core/exceptions.h"

// Turns stored form values into typed values and refuses any value of the wrong kind with
// EReadError carrying kInvalidPropertyValue. Expect is the common path: it picks one alternative
// out of the FormValue variant. Find walks a class's table and then its base tables. The three
// builders at the end set nothing: Ignored checks only the kind through ExpectKind, OnlyValue
// admits one value and takes its kind from KindOf, and Absent makes Find report the name as
// missing.
void ThrowInvalidPropertyValue() { throw EReadError(std::string(kInvalidPropertyValue)); }

namespace {

template <class T>
const T& Expect(const FormValue& value) {
  // get_if gives null when the variant holds a different alternative; the throw is noreturn, so no
  // value is returned after it.
  if (const T* typed = std::get_if<T>(&value)) return *typed;
  ThrowInvalidPropertyValue();
}

// The kind a value of its own is read as, for a setting that takes that one
// value only.
PropertyKind KindOf(const FormValue& value) {
  struct Kinds {
    PropertyKind operator()(std::int32_t) const { return PropertyKind::kInteger; }
    PropertyKind operator()(bool) const { return PropertyKind::kBoolean; }
    PropertyKind operator()(const FormString&) const { return PropertyKind::kString; }
    PropertyKind operator()(const FormIdent&) const { return PropertyKind::kName; }
    PropertyKind operator()(const FormSet&) const { return PropertyKind::kNameSet; }
    PropertyKind operator()(const FormStringList&) const { return PropertyKind::kStringList; }
    PropertyKind operator()(const FormBinary&) const { return PropertyKind::kBinary; }
  };
  // Example: OnlyValue("WordWrap", false, ...) gets kBoolean and FormIdent{"tlTop"} gets kName; an
  // integer always maps to kInteger, never to kColor.
  return std::visit(Kinds{}, value);
}

// Refuses a value that is not of the kind; a dropped setting has no names to
// check its identifiers against.
void ExpectKind(PropertyKind kind, const FormValue& value) {
  switch (kind) {
    case PropertyKind::kInteger:
      AsInteger(value);
      return;
    case PropertyKind::kBoolean:
      AsBoolean(value);
      return;
    case PropertyKind::kString:
      AsString(value);
      return;
    case PropertyKind::kName:
    // An event is checked only as an identifier; it is not resolved against the form.
    case PropertyKind::kEvent:
      AsIdent(value);
      return;
    case PropertyKind::kNameSet:
      AsSet(value);
      return;
    case PropertyKind::kColor:
      // Unlike the other kinds, a colour name is still looked up, so an unknown name is refused
      // even though the setting is dropped.
      AsColor(value);
      return;
    case PropertyKind::kStringList:
      AsStringList(value);
      return;
    case PropertyKind::kBinary:
      AsBinary(value);
      return;
  }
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

TColor AsColor(const FormValue& value) {
  // A number is taken as the colour directly; any other value must be an identifier that
  // ColorFromName knows.
  if (const auto* number = std::get_if<std::int32_t>(&value)) return static_cast<TColor>(*number);
  const auto color = ColorFromName(AsIdent(value));
  if (!color) ThrowInvalidPropertyValue();
  return *color;
}

void Property::Apply(TComponent& target, const FormValue& value,
                     const PropertyContext& context) const {
  set_(target, value, context);
}

const Property* PropertyTable::Find(std::string_view name) const {
  for (const PropertyTable* table = this; table; table = table->base_) {
    for (const Property& property : table->properties_) {
      if (property.Name() != name) continue;
      // The first entry of that name ends the search, so an Absent entry in a derived table hides
      // the base entry instead of falling through to it.
      return property.Use() == PropertyUse::kAbsent ? nullptr : &property;
    }
  }
  return nullptr;
}

Property Ignored(std::string_view name, PropertyKind kind, std::string_view reason) {
  return Property(
      name, kind, PropertyUse::kChecked,
      [kind](TComponent&, const FormValue& value, const PropertyContext&) {
        ExpectKind(kind, value);
      },
      reason);
}

Property OnlyValue(std::string_view name, FormValue accepted, std::string_view reason) {
  const PropertyKind kind = KindOf(accepted);
  return Property(
      name, kind, PropertyUse::kChecked,
      [accepted = std::move(accepted)](TComponent&, const FormValue& value,
                                       const PropertyContext&) {
        // Comparing whole variants refuses both a different kind and a different value: WordWrap =
        // True fails, and so does WordWrap = 0.
        if (value != accepted) ThrowInvalidPropertyValue();
      },
      reason);
}

Property Absent(std::string_view name, std::string_view reason) {
  // Never applied: the table finds nothing under its name.
  return Property(name, PropertyKind::kInteger, PropertyUse::kAbsent, {}, reason);
}

// SPDX-License-Identifier: MIT
// The settings a window description may give an object, class by class.
//
// Each class lists its settings once, in a table: the name the description
// uses, how the stored value is read, and what it sets. A class's table
// falls back to its base class's, so a label takes its own few settings and
// every setting of a control. The reader looks each stored setting up in the
// table of the object's class and applies it; a name no table along the way
// has is refused by the reader.
//
// Every conversion refuses a value of the wrong kind with the same inner
// message, so the reader's "Error reading Obj.Prop: ..." text reads alike for
// all of them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/graphics/colors.h"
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
// A number, or the name of a colour ("clRed").
TColor AsColor(const FormValue& value);

// --- Names --------------------------------------------------------------------

// The identifiers a setting takes, each with what it stands for: the members
// of an enumeration, or the flags the members of a set stand for.
template <class T>
using NameTable = std::span<const std::pair<std::string_view, T>>;

template <class T>
std::optional<T> FindName(NameTable<T> names, std::string_view name) {
  for (const auto& [text, member] : names) {
    if (text == name) return member;
  }
  return std::nullopt;
}

// An identifier from the table; any other name is refused.
template <class T>
T AsName(const FormValue& value, NameTable<T> names) {
  if (const auto member = FindName(names, AsIdent(value))) return *member;
  ThrowInvalidPropertyValue();
}

// What a set of flags of type Flag adds up to: its integer type.
template <class Flag>
using FlagsOf = typename std::conditional_t<std::is_enum_v<Flag>, std::underlying_type<Flag>,
                                            std::type_identity<Flag>>::type;

// A set of identifiers from the table, as the union of their flags; the empty
// set is none of them. A member outside the table is refused.
template <class Flag>
FlagsOf<Flag> AsNameSet(const FormValue& value, NameTable<Flag> names) {
  FlagsOf<Flag> flags = 0;
  for (const std::string& member : AsSet(value)) {
    const auto flag = FindName(names, member);
    if (!flag) ThrowInvalidPropertyValue();
    flags = static_cast<FlagsOf<Flag>>(flags | *flag);
  }
  return flags;
}

// --- Tables -------------------------------------------------------------------

// How a setting's stored value is read.
enum class PropertyKind : std::uint8_t {
  kInteger,     // a number
  kBoolean,     // True or False
  kString,      // a quoted text
  kName,        // an identifier from the setting's name table
  kNameSet,     // a set of identifiers from its name table
  kColor,       // a number or the name of a colour
  kStringList,  // a list of texts
  kBinary,      // a block of bytes
  kEvent,       // the name of a handler the form publishes
};

// What becomes of the value once it has been read.
enum class PropertyUse : std::uint8_t {
  kSets,     // it takes effect
  kChecked,  // it is checked and dropped: what it may say is what we do anyway
  kAbsent,   // the class does not have this setting of its base class
};

class Property {
 public:
  using Setter =
      std::function<void(TComponent& target, const FormValue& value, const PropertyContext&)>;

  Property(std::string_view name, PropertyKind kind, PropertyUse use, Setter set,
           std::string_view reason = {})
      : name_(name), kind_(kind), use_(use), set_(std::move(set)), reason_(reason) {}

  std::string_view Name() const { return name_; }
  // How the value is read; nothing for an absent setting, which is not read.
  PropertyKind Kind() const { return kind_; }
  PropertyUse Use() const { return use_; }
  // Why a checked setting is dropped, or why an absent one is absent.
  std::string_view Reason() const { return reason_; }

  // Reads the value and sets what it sets on `target`, an object of the class
  // whose table holds this setting (or of a class derived from it). Throws
  // EReadError for a value it cannot take.
  void Apply(TComponent& target, const FormValue& value, const PropertyContext& context) const;

 private:
  std::string_view name_;
  PropertyKind kind_;
  PropertyUse use_;
  Setter set_;
  std::string_view reason_;
};

// One class's settings over those of its base class.
class PropertyTable {
 public:
  // `own` lives as long as the table: both are a class's static data.
  PropertyTable(const PropertyTable* base, std::span<const Property> own)
      : base_(base), properties_(own) {}

  // The setting of that name here or, failing that, in the base class's
  // table; nullptr for a name the class does not take.
  const Property* Find(std::string_view name) const;

  const PropertyTable* Base() const { return base_; }
  // This class's own settings, without its base class's.
  std::span<const Property> Own() const { return properties_; }

 private:
  const PropertyTable* base_;
  std::span<const Property> properties_;
};

// Entries that set nothing, for any class's table.

// Checked for its kind only, then dropped.
Property Ignored(std::string_view name, PropertyKind kind, std::string_view reason);
// Taken in the one value `accepted`, which asks for what we do anyway; any
// other value is refused.
Property OnlyValue(std::string_view name, FormValue accepted, std::string_view reason);
// A setting of a base class that this class does not have: Find passes it
// over, and the reader says it does not exist.
Property Absent(std::string_view name, std::string_view reason);

// The entries of class Control's table. `set` is what the value goes to: a
// data member, a member function, or a function (a lambda) taking the control
// and the value; declared in the class's own Properties, it may reach the
// class's private members.
template <class Control>
class PropertiesOf {
 public:
  template <class Set>
  static Property Integer(std::string_view name, Set set) {
    return Make(name, PropertyKind::kInteger, set,
                [](const FormValue& value, const PropertyContext&) { return AsInteger(value); });
  }
  template <class Set>
  static Property Boolean(std::string_view name, Set set) {
    return Make(name, PropertyKind::kBoolean, set,
                [](const FormValue& value, const PropertyContext&) { return AsBoolean(value); });
  }
  template <class Set>
  static Property String(std::string_view name, Set set) {
    return Make(name, PropertyKind::kString, set,
                [](const FormValue& value, const PropertyContext&) -> const std::string& {
                  return AsString(value);
                });
  }
  template <class T, std::size_t N, class Set>
  static Property Name(std::string_view name, const std::pair<std::string_view, T> (&names)[N],
                       Set set) {
    return Make(name, PropertyKind::kName, set,
                [table = NameTable<T>(names)](const FormValue& value, const PropertyContext&) {
                  return AsName(value, table);
                });
  }
  template <class Flag, std::size_t N, class Set>
  static Property NameSet(std::string_view name,
                          const std::pair<std::string_view, Flag> (&names)[N], Set set) {
    return Make(name, PropertyKind::kNameSet, set,
                [table = NameTable<Flag>(names)](const FormValue& value, const PropertyContext&) {
                  return AsNameSet(value, table);
                });
  }
  template <class Set>
  static Property Color(std::string_view name, Set set) {
    return Make(name, PropertyKind::kColor, set,
                [](const FormValue& value, const PropertyContext&) { return AsColor(value); });
  }
  template <class Set>
  static Property StringList(std::string_view name, Set set) {
    return Make(
        name, PropertyKind::kStringList, set,
        [](const FormValue& value, const PropertyContext&) -> const std::vector<std::string>& {
          return AsStringList(value);
        });
  }
  template <class Set>
  static Property Binary(std::string_view name, Set set) {
    return Make(
        name, PropertyKind::kBinary, set,
        [](const FormValue& value, const PropertyContext&) -> const std::vector<std::uint8_t>& {
          return AsBinary(value);
        });
  }
  template <class Set>
  static Property Event(std::string_view name, Set set) {
    return Make(name, PropertyKind::kEvent, set,
                [](const FormValue& value, const PropertyContext& context) {
                  return context.ResolveEvent(AsIdent(value));
                });
  }

 private:
  template <class Set, class Read>
  static Property Make(std::string_view name, PropertyKind kind, Set set, Read read) {
    return Property(
        name, kind, PropertyUse::kSets,
        [set, read](TComponent& target, const FormValue& value, const PropertyContext& context) {
          auto& control = static_cast<Control&>(target);
          if constexpr (std::is_member_object_pointer_v<Set>) {
            control.*set = read(value, context);
          } else {
            std::invoke(set, control, read(value, context));
          }
        });
  }
};

// SPDX-License-Identifier: MIT
// The stored window description as a tree of objects. Both the text source
// and the binary object stream carry exactly this tree, so the packer and the
// start-up reader agree on it without knowing about each other.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// A quoted text, UTF-8.
struct FormString {
  std::string text;
  bool operator==(const FormString&) const = default;
};

// A bare identifier value: an enumeration constant, a colour name or the name
// of a handler method (alClient, clRed, BitBtn1Click). True and False are not
// identifiers; they are stored as bool.
struct FormIdent {
  std::string name;
  bool operator==(const FormIdent&) const = default;
};

// A set of identifiers such as [akLeft, akTop]; it may be empty.
struct FormSet {
  std::vector<std::string> members;
  bool operator==(const FormSet&) const = default;
};

// A list of UTF-8 lines, e.g. the items of a list box.
struct FormStringList {
  std::vector<std::string> items;
  bool operator==(const FormStringList&) const = default;
};

// A counted block of bytes, e.g. a stored picture value.
struct FormBinary {
  std::vector<std::uint8_t> bytes;
  bool operator==(const FormBinary&) const = default;
};

using FormValue =
    std::variant<std::int32_t, FormString, FormIdent, bool, FormSet, FormStringList, FormBinary>;

// One setting. The name may be a dotted path into a sub-object, e.g.
// "Font.Height" or "Picture.Data".
struct FormProperty {
  std::string name;
  FormValue value;
  bool operator==(const FormProperty&) const = default;
};

// One object of the description with its settings and, in creation order,
// the objects it owns.
struct FormObject {
  std::string className;
  std::string name;
  std::vector<FormProperty> properties;
  std::vector<FormObject> children;
  bool operator==(const FormObject&) const = default;
};

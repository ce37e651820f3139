// SPDX-License-Identifier: MIT
#include "tests/streams/form_printers.h"

#include <string>

namespace {

// Prints the tree in the shape of the text source: a header, properties one step in, children
// recursively, then "end". Each level adds two blanks of indentation.
void PrintObject(const FormObject& object, std::ostream& out, int indent) {
  const std::string pad(static_cast<std::size_t>(indent) * 2, ' ');
  out << pad << "object " << object.name << ": " << object.className << "\n";
  for (const FormProperty& property : object.properties) {
    out << pad << "  ";
    PrintTo(property, &out);
    out << "\n";
  }
  for (const FormObject& child : object.children) PrintObject(child, out, indent + 1);
  out << pad << "end\n";
}

void PrintStrings(const std::vector<std::string>& items, std::ostream& out) {
  // Items are quoted and separated by commas, with no escaping of quotes inside them.
  for (std::size_t i = 0; i < items.size(); ++i) out << (i ? ", " : "") << '"' << items[i] << '"';
}

}  // namespace

// Each known value kind is printed in its own way. A variant kind not tested here prints nothing.
void PrintTo(const FormValue& value, std::ostream* out) {
  if (const auto* v = std::get_if<std::int32_t>(&value)) {
    *out << *v;
  } else if (const auto* s = std::get_if<FormString>(&value)) {
    *out << '"' << s->text << '"';
  } else if (const auto* i = std::get_if<FormIdent>(&value)) {
    *out << "ident " << i->name;
  } else if (const auto* b = std::get_if<bool>(&value)) {
    *out << (*b ? "True" : "False");
  } else if (const auto* set = std::get_if<FormSet>(&value)) {
    *out << "[";
    for (std::size_t k = 0; k < set->members.size(); ++k) {
      *out << (k ? ", " : "") << set->members[k];
    }
    *out << "]";
  } else if (const auto* list = std::get_if<FormStringList>(&value)) {
    *out << "(";
    PrintStrings(list->items, *out);
    *out << ")";
  } else if (const auto* binary = std::get_if<FormBinary>(&value)) {
    *out << "binary of " << binary->bytes.size() << " bytes:";
    // Only the first 24 bytes are shown, as two upper-case hex digits each, followed by " ..." if
    // there are more. The full size is always printed first.
    static const char kHex[] = "0123456789ABCDEF";
    for (std::size_t k = 0; k < binary->bytes.size() && k < 24; ++k) {
      *out << ' ' << kHex[binary->bytes[k] >> 4] << kHex[binary->bytes[k] & 0xF];
    }
    if (binary->bytes.size() > 24) *out << " ...";
  }
}

void PrintTo(const FormProperty& property, std::ostream* out) {
  *out << property.name << " = ";
  PrintTo(property.value, out);
}

// The leading line break starts the indented tree on its own line in GoogleTest's failure text.
void PrintTo(const FormObject& object, std::ostream* out) {
  *out << "\n";
  PrintObject(object, *out, 0);
}

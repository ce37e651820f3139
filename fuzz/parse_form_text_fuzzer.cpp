// SPDX-License-Identifier: MIT
// libFuzzer target for ParseFormText without a file loader, the parser the
// packer runs on the window's text source. Any text must either be refused
// with EParserError naming a line of the text, or give a tree that
//  - goes through the binary stream unchanged (the packer writes exactly
//    what the executable will read), and
//  - comes back unchanged when written out as text and parsed again, so the
//    tree depends on the tokens alone and every escape means what it says.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/form_tree_checks.h"
#include "platform/core/exceptions.h"
#include "platform/streams/form_text_parser.h"

namespace {

constexpr const char* kFuzzer = "ParseFormText";

[[noreturn]] void Fail(const std::string& what) { FuzzFailure(kFuzzer, what); }

// "Line <n>: <what>", with n a line the text has: the packer's user goes to
// that line to fix it.
void CheckRefusal(std::string_view text, const std::string& message) {
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  std::string_view rest(message);
  if (!rest.starts_with("Line ")) Fail("refusal without a line: \"" + message + "\"");
  rest.remove_prefix(5);
  int line = 0;
  while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9' && line <= lines) {
    line = line * 10 + (rest.front() - '0');
    rest.remove_prefix(1);
  }
  if (line < 1 || line > lines) {
    Fail("refusal names a line outside the " + std::to_string(lines) + " of the text: \"" +
         message + "\"");
  }
  if (!rest.starts_with(": ") || rest.size() == 2) {
    Fail("refusal is not \"Line <n>: <what>\": \"" + message + "\"");
  }
}

// --- Writing a tree as text ----------------------------------------------

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  out += '"';
}

void AppendValue(std::string& out, const FormValue& value) {
  if (const auto* v = std::get_if<std::int32_t>(&value)) {
    out += std::to_string(*v);
  } else if (const auto* s = std::get_if<FormString>(&value)) {
    AppendQuoted(out, s->text);
  } else if (const auto* ident = std::get_if<FormIdent>(&value)) {
    out += ident->name;
  } else if (const auto* b = std::get_if<bool>(&value)) {
    out += *b ? "True" : "False";
  } else if (const auto* set = std::get_if<FormSet>(&value)) {
    out += '[';
    for (std::size_t i = 0; i < set->members.size(); ++i) {
      out += (i ? ", " : "") + set->members[i];
    }
    out += ']';
  } else if (const auto* list = std::get_if<FormStringList>(&value)) {
    out += "(\n";
    for (const std::string& item : list->items) {
      AppendQuoted(out, item);
      out += '\n';
    }
    out += ')';
  } else if (const auto* binary = std::get_if<FormBinary>(&value)) {
    // Without a loader the only picture a text can hold is the empty one,
    // whose payload is the single byte of an empty class name.
    if (binary->bytes != std::vector<std::uint8_t>{0}) {
      Fail("a text without picture files gave a binary value of " +
           std::to_string(binary->bytes.size()) + " bytes other than the empty picture");
    }
    out += "picture \"\"";
  }
}

void AppendObject(std::string& out, const FormObject& object) {
  out += "object " + object.name + ": " + object.className + "\n";
  for (const FormProperty& property : object.properties) {
    out += property.name + " = ";
    AppendValue(out, property.value);
    out += '\n';
  }
  for (const FormObject& child : object.children) AppendObject(out, child);
  out += "end\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  FormObject tree;
  try {
    tree = ParseFormText(text);
  } catch (const EParserError& error) {
    CheckRefusal(text, error.Message());
    return 0;
  } catch (const std::exception& error) {
    Fail("threw " + DescribeException(error) + " instead of EParserError");
  }

  RequireStreamRoundTrip(kFuzzer, tree);

  std::string again;
  AppendObject(again, tree);
  FormObject reparsed;
  try {
    reparsed = ParseFormText(again);
  } catch (const std::exception& error) {
    Fail("the accepted tree written as text is refused: " + DescribeException(error) +
         "\n--- text ---\n" + again);
  }
  if (reparsed != tree) {
    Fail("the accepted tree written as text parses differently, at " +
         FirstDifference(tree, reparsed) + "\n--- text ---\n" + again);
  }
  return 0;
}

// SPDX-License-Identifier: MIT
#include "platform/streams/form_text_parser.h"

#include <exception>
#include <utility>

#include "platform/streams/form_names.h"
#include "platform/streams/form_text_lexer.h"
#include "platform/streams/object_stream_format.h"
#include "platform/streams/picture_payload.h"

namespace {

// Recursive descent over the token stream with one token of lookahead.
class FormTextParser {
 public:
  FormTextParser(std::string_view text, const FormFileLoader& loadFile)
      : lexer_(text), loadFile_(loadFile) {
    // Primes the one-token lookahead. Every parse method looks at current_ first, and without this
    // call current_ would still be a default token of kind kEnd.
    Advance();
  }

  FormObject ParseForm() {
    FormObject root = ParseObject(1);
    // The root object must be the whole text, so a second "object" or any stray token after the
    // root's "end" is refused rather than ignored.
    if (current_.kind != FormTokenKind::kEnd) Expected("the end of the text after the root object");
    return root;
  }

 private:
  void Advance() { current_ = lexer_.Next(); }

  bool AtWord(std::string_view word) const {
    return current_.kind == FormTokenKind::kName && current_.text == word;
  }
  // Symbol tokens are compared by the first character of their text only.
  bool AtSymbol(char symbol) const {
    return current_.kind == FormTokenKind::kSymbol && current_.text[0] == symbol;
  }

  [[noreturn]] void Expected(std::string_view what) const {
    ThrowParserError(current_.line,
                     "expected " + std::string(what) + ", found " + DescribeFormToken(current_));
  }

  // The symbol is consumed only when it matches; otherwise the error names both what was wanted
  // and the token found.
  void ExpectSymbol(char symbol, std::string_view what) {
    if (!AtSymbol(symbol)) Expected(what);
    Advance();
  }

  std::string ExpectIdentifier(std::string_view what) {
    // "end" and "object" shape the text; taking them as names would let a
    // missing value swallow the end of its object.
    if (current_.kind != FormTokenKind::kName || !IsFormIdentifier(current_.text) ||
        AtWord("end") || AtWord("object")) {
      Expected(what);
    }
    // The length is checked here, so object names, class names, identifier values and set members
    // are all held to the stream's 255-byte name limit.
    CheckNameLength();
    std::string name = std::move(current_.text);
    Advance();
    return name;
  }

  std::string ExpectString(std::string_view what) {
    if (current_.kind != FormTokenKind::kString) Expected(what);
    std::string text = std::move(current_.text);
    Advance();
    return text;
  }

  FormObject ParseObject(int depth) {
    if (!AtWord("object")) Expected("\"object\"");
    // The check comes before "object" is consumed, so the error names that keyword's line. The
    // root is level 1, so 64 levels pass and the 65th is refused, the same count the reader uses.
    if (depth > kMaxObjectDepth) {
      ThrowParserError(current_.line,
                       "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
    }
    Advance();
    FormObject object;
    object.name = ExpectIdentifier("an object name");
    ExpectSymbol(':', "\":\" after the object name");
    object.className = ExpectIdentifier("a class name");
    // Only "end" stops the loop. If the text runs out first, the kEnd token falls to the last
    // branch and the error names the object left open.
    while (!AtWord("end")) {
      if (AtWord("object")) {
        object.children.push_back(ParseObject(depth + 1));
      } else if (current_.kind == FormTokenKind::kName) {
        // The stream stores all of an object's properties before its first child, so this order is
        // the only one that a written text can keep.
        if (!object.children.empty()) {
          ThrowParserError(current_.line, "property " + current_.text + " of " + object.name +
                                              " comes after a child object");
        }
        object.properties.push_back(ParseProperty());
      } else {
        Expected("a property, \"object\" or \"end\" of " + object.name);
      }
    }
    // Consumes the object's "end".
    Advance();
    return object;
  }

  // The stream gives every name a one-byte length.
  void CheckNameLength() const {
    if (current_.text.size() > kMaxFormNameLength) {
      ThrowParserError(current_.line,
                       "name longer than " + std::to_string(kMaxFormNameLength) + " characters");
    }
  }

  // ParseObject has already seen a name token here, so only its length is checked before it
  // becomes the property path.
  FormProperty ParseProperty() {
    CheckNameLength();
    FormProperty property;
    property.name = std::move(current_.text);
    Advance();
    ExpectSymbol('=', "\"=\" after " + property.name);
    property.value = ParseValue();
    return property;
  }

  FormValue ParseValue() {
    switch (current_.kind) {
      case FormTokenKind::kInteger: {
        const std::int32_t value = current_.integer;
        Advance();
        return value;
      }
      case FormTokenKind::kString:
        return FormString{ExpectString("a string")};
      case FormTokenKind::kName:
        // True, False and picture are tested before the general identifier case. As values they
        // can therefore never be identifiers: "Enabled = False" gives a bool, and "Align =
        // alClient" gives a FormIdent.
        if (AtWord("True") || AtWord("False")) {
          const bool value = AtWord("True");
          Advance();
          return value;
        }
        if (AtWord("picture")) return ParsePicture();
        return FormIdent{ExpectIdentifier("a value")};
      case FormTokenKind::kSymbol:
        if (AtSymbol('[')) return ParseSet();
        if (AtSymbol('(')) return ParseStringList();
        break;
      case FormTokenKind::kEnd:
        break;
    }
    // Reached for any other symbol, such as "=" or ")", and at the end of the text.
    Expected("a value");
  }

  FormSet ParseSet() {
    Advance();  // [
    FormSet set;
    // "[]" gives an empty set. Members need commas between them, so "[a,]" fails when
    // ExpectIdentifier meets the "]".
    if (AtSymbol(']')) {
      Advance();
      return set;
    }
    while (true) {
      set.members.push_back(ExpectIdentifier("a set member"));
      if (AtSymbol(']')) break;
      ExpectSymbol(',', "\",\" or \"]\"");
    }
    Advance();  // ]
    return set;
  }

  FormStringList ParseStringList() {
    Advance();  // (
    FormStringList list;
    while (current_.kind == FormTokenKind::kString) list.items.push_back(ExpectString("a string"));
    ExpectSymbol(')', "a string or \")\"");
    return list;
  }

  FormBinary ParsePicture() {
    // The keyword's line is kept so that loading and payload errors point at "picture", even when
    // the path sits on a later line.
    const int line = current_.line;
    Advance();  // picture
    const std::string className = ExpectString("the picture class name in quotes");
    std::vector<std::uint8_t> data;
    // An empty class name means no picture. No file clause is read, and the payload is built from
    // the empty name with no data.
    if (!className.empty()) {
      if (!AtWord("file")) Expected("file \"<path>\" after the picture class name");
      Advance();
      const std::string path = ExpectString("the picture file's path in quotes");
      data = LoadFile(line, path);
    }
    try {
      return FormBinary{MakePicturePayload(className, data)};
    } catch (const Exception& error) {
      ThrowParserError(line, error.Message());
    }
  }

  std::vector<std::uint8_t> LoadFile(int line, const std::string& path) const {
    // An empty path is refused before the loader is called. An empty loader, as the one-argument
    // ParseFormText passes, refuses every file directive. Both exception families from the loader
    // are rethrown with the path and the line.
    if (path.empty()) ThrowParserError(line, "empty picture file path");
    if (!loadFile_) ThrowParserError(line, "picture files cannot be loaded here: \"" + path + "\"");
    try {
      return loadFile_(path);
    } catch (const Exception& error) {
      ThrowParserError(line, "cannot load \"" + path + "\": " + error.Message());
    } catch (const std::exception& error) {
      ThrowParserError(line, "cannot load \"" + path + "\": " + error.what());
    }
  }

  FormTextLexer lexer_;
  // The loader is held by reference. ParseFormText builds and uses the parser in one expression,
  // so the loader outlives it.
  const FormFileLoader& loadFile_;
  FormToken current_;
};

}  // namespace

FormObject ParseFormText(std::string_view utf8Text, const FormFileLoader& loadFile) {
  return FormTextParser(utf8Text, loadFile).ParseForm();
}

// nullptr becomes an empty FormFileLoader, which LoadFile tests before any call.
FormObject ParseFormText(std::string_view utf8Text) { return ParseFormText(utf8Text, nullptr); }

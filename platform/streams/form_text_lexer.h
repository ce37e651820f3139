// SPDX-License-Identifier: MIT
// Splits the text source of a window description into tokens: names (with
// dotted paths kept whole), integers, quoted strings and the punctuation
// = : [ ] ( ) ,. Blanks, line breaks and comments ("#" or "//" to the end of
// the line) only separate tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class FormTokenKind { kEnd, kName, kInteger, kString, kSymbol };

struct FormToken {
  FormTokenKind kind = FormTokenKind::kEnd;
  // The name, the string's text with its escapes resolved, or the symbol.
  std::string text;
  std::int32_t integer = 0;
  int line = 1;
};

// How a token reads in an error message: "integer 5", "\"=\"", "\"Caption\"".
std::string DescribeFormToken(const FormToken& token);

class FormTextLexer {
 public:
  // Refuses text that is not UTF-8 right away, naming the line. A leading
  // byte order mark is skipped.
  explicit FormTextLexer(std::string_view text);

  // The next token; kEnd, again and again, once the text is used up.
  FormToken Next();

 private:
  void SkipBlanksAndComments();
  FormToken ReadName();
  FormToken ReadInteger();
  FormToken ReadString();
  void AppendEscape(std::string& text);
  [[noreturn]] void Fail(std::string_view what) const;

  bool AtEnd() const { return position_ >= text_.size(); }
  char Peek(std::size_t ahead = 0) const {
    return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0';
  }

  std::string_view text_;
  std::size_t position_ = 0;
  int line_ = 1;
};

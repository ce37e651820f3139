// SPDX-License-Identifier: MIT
#include "platform/streams/form_text_lexer.h"

#include <algorithm>
#include <limits>

#include "platform/streams/form_names.h"
#include "platform/streams/parser_error.h"

namespace {

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c); }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(std::string& text, std::uint32_t codePoint) {
  const auto put = [&](std::uint32_t byte) { text.push_back(static_cast<char>(byte)); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

// The whole UTF-8 character that starts at text[at], for messages.
std::string_view CharacterAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  if (lead >= 0xF0) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  return text.substr(at, length);
}

}  // namespace

std::string DescribeFormToken(const FormToken& token) {
  switch (token.kind) {
    case FormTokenKind::kEnd:
      return "the end of the text";
    case FormTokenKind::kName:
      return "\"" + token.text + "\"";
    case FormTokenKind::kInteger:
      return "integer " + std::to_string(token.integer);
    case FormTokenKind::kString:
      return "a string";
    case FormTokenKind::kSymbol:
      return "\"" + token.text + "\"";
  }
  return "a token";
}

FormTextLexer::FormTextLexer(std::string_view text) : text_(text) {
  const std::size_t bad = FindInvalidUtf8(text_);
  if (bad != std::string_view::npos) {
    line_ += static_cast<int>(std::count(text_.begin(), text_.begin() + bad, '\n'));
    Fail("the text is not valid UTF-8");
  }
  if (text_.starts_with("\xEF\xBB\xBF")) position_ = 3;
}

void FormTextLexer::Fail(std::string_view what) const { ThrowParserError(line_, what); }

void FormTextLexer::SkipBlanksAndComments() {
  while (!AtEnd()) {
    const char c = Peek();
    if (c == '\n') {
      ++line_;
      ++position_;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++position_;
    } else if (c == '#' || (c == '/' && Peek(1) == '/')) {
      while (!AtEnd() && Peek() != '\n') ++position_;
    } else {
      return;
    }
  }
}

FormToken FormTextLexer::Next() {
  SkipBlanksAndComments();
  if (AtEnd()) return {FormTokenKind::kEnd, {}, 0, line_};
  const char c = Peek();
  if (IsNameStart(c)) return ReadName();
  if (IsDigit(c) || (c == '-' && IsDigit(Peek(1)))) return ReadInteger();
  if (c == '"') return ReadString();
  if (std::string_view("=:[](),").find(c) != std::string_view::npos) {
    ++position_;
    return {FormTokenKind::kSymbol, std::string(1, c), 0, line_};
  }
  Fail("unexpected character \"" + std::string(CharacterAt(text_, position_)) + "\"");
}

FormToken FormTextLexer::ReadName() {
  const std::size_t start = position_;
  while (true) {
    while (IsNamePart(Peek())) ++position_;
    if (Peek() != '.') break;
    if (!IsNameStart(Peek(1))) Fail("expected a name after \".\"");
    ++position_;
  }
  return {FormTokenKind::kName, std::string(text_.substr(start, position_ - start)), 0, line_};
}

FormToken FormTextLexer::ReadInteger() {
  const bool negative = Peek() == '-';
  if (negative) ++position_;
  // One past the largest magnitude, so that -2147483648 still fits.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  while (IsDigit(Peek())) {
    magnitude = std::min(magnitude * 10 + (Peek() - '0'), kLimit + 1);
    ++position_;
  }
  if (IsNamePart(Peek()) || Peek() == '.') Fail("malformed number");
  if (magnitude > (negative ? kLimit : kLimit - 1)) Fail("integer out of the 32-bit range");
  const std::int64_t value = negative ? -magnitude : magnitude;
  return {FormTokenKind::kInteger, {}, static_cast<std::int32_t>(value), line_};
}

FormToken FormTextLexer::ReadString() {
  const int startLine = line_;
  ++position_;  // the opening quote
  std::string text;
  while (true) {
    if (AtEnd() || Peek() == '\n') Fail("unterminated string");
    const char c = Peek();
    if (c == '"') break;
    if (c == '\\') {
      AppendEscape(text);
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
      Fail("control character in a string; write it as an escape");
    }
    text.push_back(c);
    ++position_;
  }
  ++position_;  // the closing quote
  return {FormTokenKind::kString, std::move(text), 0, startLine};
}

void FormTextLexer::AppendEscape(std::string& text) {
  const char c = Peek(1);
  position_ += 2;
  switch (c) {
    case '"':
      text.push_back('"');
      return;
    case '\\':
      text.push_back('\\');
      return;
    case 'n':
      text.push_back('\n');
      return;
    case 't':
      text.push_back('\t');
      return;
    case 'u': {
      std::uint32_t codePoint = 0;
      for (int i = 0; i < 4; ++i) {
        const int digit = HexDigitValue(Peek());
        if (digit < 0) Fail("expected four hex digits after \\u");
        codePoint = codePoint * 16 + static_cast<std::uint32_t>(digit);
        ++position_;
      }
      if (codePoint == 0 || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        Fail("\\u escape of a code point that cannot stand alone");
      }
      AppendUtf8(text, codePoint);
      return;
    }
    default:
      position_ -= 1;  // report the line of the backslash, even before a line break
      Fail(c == '\n' || c == '\0'
               ? std::string("unterminated string")
               : "unknown escape \"\\" + std::string(CharacterAt(text_, position_)) + "\"");
  }
}

// SPDX-License-Identifier: MIT
#include "tools/formpack/depfile.h"

#include "platform/core/exceptions.h"

std::string DepfileWord(const std::filesystem::path& path) {
  const std::string& text = path.native();
  std::string word;
  word.reserve(text.size());
  std::size_t backslashes = 0;  // how many of them end `word` so far
  for (const char c : text) {
    switch (c) {
      case '\n':
      case '\r':
        throw EStreamError("cannot name " + text + " in a dependency file: it holds a line break");
      case ' ':
      case '\t':
        word.append(backslashes + 1, '\\');
        break;
      case '#':
        word += '\\';
        break;
      case '$':
        word += '$';
        break;
      default:
        break;
    }
    word += c;
    // Any other character resets the count, so only backslashes directly before a blank are
    // doubled.
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
  return word;
}

std::string DepfileText(const std::filesystem::path& target,
                        const std::vector<std::filesystem::path>& prerequisites) {
  // With no prerequisites the text is just the target, a colon and the line break.
  std::string text = DepfileWord(target) + ":";
  for (const std::filesystem::path& prerequisite : prerequisites) {
    text += ' ';
    text += DepfileWord(prerequisite);
  }
  text += '\n';
  return text;
}

// SPDX-License-Identifier: MIT
// A QString from single UTF-16 code units, for texts a string literal cannot
// hold: an embedded NUL, or half of a surrogate pair as another program may
// put on the clipboard.
#pragma once

#include <QChar>
#include <QString>
#include <initializer_list>

inline QString Utf16Units(std::initializer_list<char16_t> units) {
  QString text;
  for (char16_t unit : units) text += QChar(unit);
  return text;
}

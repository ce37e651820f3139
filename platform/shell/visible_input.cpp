// SPDX-License-Identifier: MIT
#include "platform/shell/visible_input.h"

#include <QChar>
#include <QFontMetrics>

namespace {

constexpr char32_t kControlPictures = 0x2400;
constexpr char32_t kDeletePicture = 0x2421;

// Characters that draw nothing on their own although they are neither
// controls nor formats: fillers and variation selectors. A variation
// selector after a digit would hide as well as a zero-width space.
bool IsInvisibleOther(char32_t c) {
  return c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 ||
         (c >= 0x180B && c <= 0x180F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) ||
         c == 0xFFA0 || (c >= 0xE0100 && c <= 0xE01EF);
}

bool IsInvisible(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return IsInvisibleOther(c);
  }
}

void AppendCodePointName(QString& out, char32_t c) {
  out += QStringLiteral("<U+");
  out += QString::number(c, 16).toUpper().rightJustified(4, u'0');
  out += u'>';
}

void AppendVisible(QString& out, char32_t c, ControlPictures pictures) {
  if (c < 0x20 && pictures == ControlPictures::Shown) {
    out += QChar(static_cast<char16_t>(kControlPictures + c));
  } else if (c == 0x7F && pictures == ControlPictures::Shown) {
    out += QChar(static_cast<char16_t>(kDeletePicture));
  } else if (IsInvisible(c)) {
    AppendCodePointName(out, c);
  } else {
    out += QString::fromUcs4(&c, 1);
  }
}

}  // namespace

ControlPictures ControlPicturesFor(const QFont& font) {
  const QFontMetrics metrics(font);
  for (char32_t c = kControlPictures; c < kControlPictures + 0x20; ++c) {
    if (!metrics.inFontUcs4(c)) return ControlPictures::Named;
  }
  return metrics.inFontUcs4(kDeletePicture) ? ControlPictures::Shown : ControlPictures::Named;
}

QString VisibleInput(QStringView input, ControlPictures pictures) {
  QString out;
  out.reserve(input.size());
  for (qsizetype i = 0; i < input.size(); ++i) {
    const QChar unit = input[i];
    // A surrogate without its partner is taken as the code point it names,
    // and so gets named itself.
    char32_t c = unit.unicode();
    if (unit.isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(unit, input[i + 1]);
      ++i;
    }
    AppendVisible(out, c, pictures);
  }
  return out;
}

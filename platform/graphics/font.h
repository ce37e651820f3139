// SPDX-License-Identifier: MIT
// TFont: a font request as the window description gives it: face, height,
// character set, colour and style. A negative height is the character (em)
// height in pixels; a positive one the cell height, internal leading included.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/graphics/colors.h"

class QFont;

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

inline constexpr int ANSI_CHARSET = 0;
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int RUSSIAN_CHARSET = 204;

// The names the window description gives the character sets and styles.
inline constexpr std::pair<std::string_view, int> kCharsetNames[] = {
    {"ANSI_CHARSET", ANSI_CHARSET},
    {"DEFAULT_CHARSET", DEFAULT_CHARSET},
    {"RUSSIAN_CHARSET", RUSSIAN_CHARSET},
};
inline constexpr std::pair<std::string_view, TFontStyle> kFontStyleNames[] = {
    {"fsBold", fsBold},
    {"fsItalic", fsItalic},
    {"fsUnderline", fsUnderline},
    {"fsStrikeOut", fsStrikeOut},
};

class TFont {
 public:
  const std::string& Name() const { return name_; }
  int Height() const { return height_; }
  int Charset() const { return charset_; }
  TColor Color() const { return color_; }
  TFontStyles Style() const { return style_; }

  void SetName(std::string name);
  void SetHeight(int height);
  void SetCharset(int charset);
  void SetColor(TColor color);
  void SetStyle(TFontStyles style);

  // The Qt font for this request. The character set is a hint to the font
  // matching; Qt picks glyphs per character anyway, so it only tells which
  // script the face must cover.
  QFont ToQFont() const;

  // Called after every change, so that the owning control re-measures.
  void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

 private:
  void Changed();

  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  int charset_ = DEFAULT_CHARSET;
  TColor color_ = clWindowText;
  TFontStyles style_ = 0;
  std::function<void()> onChange_;
};

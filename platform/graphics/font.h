// SPDX-License-Identifier: MIT
// TFont: a font request as the window description gives it: face, height,
// character set, colour and style. A negative height is the character (em)
// height in pixels; a positive one the cell height, internal leading included.
// The pixels are output pixels: where a window pixel spans several of them
// (a Wayland output's scale), the font is asked for at the size in window
// pixels that is drawn at that height, a fractional one if need be.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/graphics/colors.h"
#include "platform/graphics/pixel_scale.h"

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
  const PixelScale& OutputScale() const { return outputScale_; }

  void SetName(std::string name);
  void SetHeight(int height);
  void SetCharset(int charset);
  void SetColor(TColor color);
  void SetStyle(TFontStyles style);
  void SetOutputScale(PixelScale scale);

  // The Qt font for this request. The character set is a hint to the font
  // matching; Qt picks glyphs per character anyway, so it only tells which
  // script the face must cover. In window pixels, for widgets and painting.
  QFont ToQFont() const;
  // The same at its height in output pixels, for measuring a layout worked
  // out in them. The same as ToQFont where a window pixel is an output pixel.
  QFont ToOutputQFont() const;

  // Called after every change, so that the owning control re-measures.
  void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

 private:
  void Changed();

  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  int charset_ = DEFAULT_CHARSET;
  TColor color_ = clWindowText;
  TFontStyles style_ = 0;
  PixelScale outputScale_;
  std::function<void()> onChange_;
};

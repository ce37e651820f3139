// SPDX-License-Identifier: MIT
#include "platform/graphics/font.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "platform/graphics/fonts/font_substitutes.h"

void TFont::SetName(std::string name) {
  name_ = std::move(name);
  Changed();
}
void TFont::SetHeight(int height) {
  height_ = height;
  Changed();
}
void TFont::SetCharset(int charset) {
  charset_ = charset;
  Changed();
}
void TFont::SetColor(TColor color) {
  color_ = color;
  Changed();
}
void TFont::SetStyle(TFontStyles style) {
  style_ = style;
  Changed();
}

void TFont::SetOutputScale(PixelScale scale) {
  if (scale == outputScale_) return;
  outputScale_ = scale;
  Changed();
}

void TFont::Changed() {
  if (onChange_) onChange_();
}

QFont TFont::ToOutputQFont() const {
  const QString requested = QString::fromStdString(name_);
  const QString standIn = EmbeddedStandInFor(requested);
  // Asked for by the stand-in's own name: asked for by the name of a face
  // that is not there, Qt would first have fontconfig sort every installed
  // face as a fallback for it, only to take the substitute after all.
  QFont font(standIn.isEmpty() ? requested : standIn);
  font.setBold(style_ & fsBold);
  font.setItalic(style_ & fsItalic);
  font.setUnderline(style_ & fsUnderline);
  font.setStrikeOut(style_ & fsStrikeOut);
  font.setKerning(false);
  // Our faces cover all of the program's own texts, so Qt need not prepare a
  // list of fallback faces for each font: that preparation is most of what
  // loading a font costs at start-up.
  if (!standIn.isEmpty()) font.setStyleStrategy(QFont::NoFontMerging);
  if (height_ < 0) {
    font.setPixelSize(-height_);
  } else if (height_ > 0) {
    // A cell height: find the character height whose line height fits it.
    int pixels = height_;
    font.setPixelSize(pixels);
    while (pixels > 1 && QFontMetrics(font).height() > height_) {
      font.setPixelSize(--pixels);
    }
  }
  return font;
}

namespace {

// What Qt turns a point size into pixels by: the screen's logical dots per
// inch, on Wayland 96 whatever the output's scale.
qreal LogicalDotsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : 96;
}

}  // namespace

QFont TFont::ToQFont() const {
  QFont font = ToOutputQFont();
  const int outputSize = font.pixelSize();
  if (outputScale_.IsOne() || outputSize <= 0) return font;
  // Qt draws a window pixel as the output's whole buffer scale of device
  // pixels and sizes glyphs for that: a font of half the output height is
  // rasterised at the output height at a scale of 2, not enlarged.
  const double windowSize = outputScale_.ToWindowPixelsF(outputSize);
  if (windowSize == std::floor(windowSize)) {
    font.setPixelSize(static_cast<int>(windowSize));
  } else {
    // Pixel sizes are whole; point sizes are not.
    font.setPointSizeF(windowSize * 72 / LogicalDotsPerInch());
  }
  return font;
}

// SPDX-License-Identifier: MIT
// TPicture: the value behind an image control's Picture. It holds at most
// one graphic, of any registered kind, read from a stored picture value, and
// tells its control when it has read one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/graphics/pictures/graphic.h"

class TPicture {
 public:
  TGraphic* Graphic() const { return graphic_.get(); }
  // 0 without a graphic.
  int Width() const;
  int Height() const;

  // The class the stored value named, whether or not it is registered.
  const std::string& StoredClassName() const { return storedClassName_; }

  // Replaces the graphic by the one the payload describes. A class nobody
  // registered leaves no graphic and no error, and the rest of the payload is
  // not looked at. If the graphic cannot read its data, the old one stays and
  // the error goes on.
  void ReadData(std::span<const std::uint8_t> payload);

  // Nothing without a graphic.
  void Draw(QPainter& painter, const QRect& rect, int displayBitsPerPixel);

  // Called after each change of the graphic.
  std::function<void()> OnChange;

 private:
  std::unique_ptr<TGraphic> graphic_;
  std::string storedClassName_;
};

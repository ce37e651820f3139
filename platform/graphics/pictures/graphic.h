// SPDX-License-Identifier: MIT
// TGraphic: one kind of picture, as a picture value holds it. A kind reads
// its own data out of the stored picture value and draws itself stretched
// into a rectangle; what it keeps in between is its own business.
#pragma once

#include <memory>

class PictureDataReader;
class QPainter;
class QRect;

class TGraphic {
 public:
  TGraphic() = default;
  TGraphic(const TGraphic&) = delete;
  TGraphic& operator=(const TGraphic&) = delete;
  virtual ~TGraphic();

  virtual const char* ClassName() const = 0;

  // The picture's size in pixels; 0 x 0 for a picture with nothing in it.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // Reads the kind's own data, which follows the class name in the stored
  // value. Throws an Exception when the data cannot be taken.
  virtual void ReadData(PictureDataReader& reader) = 0;

  // Copies the whole picture into `rect`, scaled to fit it, for a display
  // of that depth.
  virtual void Draw(QPainter& painter, const QRect& rect, int displayBitsPerPixel) = 0;

  // Whether the next Draw is sure to cover its whole rectangle in solid
  // colours, so that nothing beneath it needs painting.
  virtual bool Opaque() const { return false; }
};

using GraphicFactory = std::unique_ptr<TGraphic> (*)();

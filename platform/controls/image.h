// SPDX-License-Identifier: MIT
// TImage: a picture box painted on its parent's surface. It holds one
// picture value, read from the description's stored picture value, and draws
// it at its natural size, stretched to the box, or centred, clipped to the
// box in every case.
#pragma once

#include <QRect>
#include <string>

#include "platform/controls/graphic_control.h"
#include "platform/graphics/pictures/picture.h"

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);

  const char* ClassName() const override { return "TImage"; }

  bool AutoSize() const { return autoSize_; }
  bool Center() const { return center_; }
  bool Stretch() const { return stretch_; }
  // The class the stored picture named, whether or not it could be used.
  const std::string& StoredPictureClass() const { return picture_.StoredClassName(); }
  bool HasPicture() const { return picture_.Graphic() != nullptr; }
  TPicture& Picture() { return picture_; }

  // Where the picture goes, in the box's own coordinates.
  QRect DestRect() const;

  void Paint(QPainter& painter) override;
  bool CoversItsBox() const override;

  const PropertyTable& Properties() const override;

 private:
  void PictureChanged();

  bool autoSize_ = false;
  bool center_ = false;
  bool stretch_ = false;
  TPicture picture_;
};

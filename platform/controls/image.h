// SPDX-License-Identifier: MIT
// TImage: a picture box painted on its parent's surface. It holds at most one
// picture, read from the description's stored picture value.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/controls/graphic_control.h"

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);

  const char* ClassName() const override { return "TImage"; }

  bool AutoSize() const { return autoSize_; }
  bool Center() const { return center_; }
  bool Stretch() const { return stretch_; }
  // The class the stored picture named, whether or not it could be used.
  const std::string& StoredPictureClass() const { return storedPictureClass_; }
  bool HasPicture() const { return false; }

  void Paint(QPainter& painter) override;

  bool SetProperty(std::string_view name, const FormValue& value,
                   const PropertyContext& context) override;

 private:
  void ReadPicture(std::span<const std::uint8_t> payload);

  bool autoSize_ = false;
  bool center_ = false;
  bool stretch_ = false;
  std::string storedPictureClass_;
};

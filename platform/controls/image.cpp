// SPDX-License-Identifier: MIT
#include "platform/controls/image.h"

#include "platform/core/exceptions.h"
#include "platform/streams/read_error.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {}

void TImage::ReadPicture(std::span<const std::uint8_t> payload) {
  if (payload.empty()) throw EReadError(std::string(kStreamReadError));
  const std::size_t length = payload[0];
  if (length > 63 || payload.size() < 1 + length) throw EReadError(std::string(kStreamReadError));
  storedPictureClass_.assign(reinterpret_cast<const char*>(payload.data() + 1), length);
  // No picture class is registered yet: an unknown class leaves the box
  // empty without a word, and the rest of the payload is not looked at.
}

void TImage::Paint(QPainter&) {
  // FIXME: pictures are drawn once a picture class can decode them.
}

bool TImage::SetProperty(std::string_view name, const FormValue& value,
                         const PropertyContext& context) {
  if (name == "Picture.Data") {
    ReadPicture(AsBinary(value));
  } else if (name == "AutoSize") {
    autoSize_ = AsBoolean(value);
  } else if (name == "Center") {
    center_ = AsBoolean(value);
  } else if (name == "Stretch") {
    stretch_ = AsBoolean(value);
  } else {
    return TGraphicControl::SetProperty(name, value, context);
  }
  return true;
}

// SPDX-License-Identifier: MIT
#include "platform/graphics/pictures/picture.h"

#include "platform/graphics/pictures/graphic_registry.h"
#include "platform/graphics/pictures/picture_data_reader.h"

int TPicture::Width() const { return graphic_ ? graphic_->Width() : 0; }

int TPicture::Height() const { return graphic_ ? graphic_->Height() : 0; }

void TPicture::ReadData(std::span<const std::uint8_t> payload) {
  PictureDataReader reader(payload);
  std::string className = reader.ReadClassName();
  std::unique_ptr<TGraphic> graphic;
  if (const GraphicFactory factory = FindGraphicClass(className)) {
    graphic = factory();
    graphic->ReadData(reader);
  }
  graphic_ = std::move(graphic);
  storedClassName_ = std::move(className);
  if (OnChange) OnChange();
}

void TPicture::Draw(QPainter& painter, const QRect& rect, int displayBitsPerPixel) {
  if (graphic_) graphic_->Draw(painter, rect, displayBitsPerPixel);
}

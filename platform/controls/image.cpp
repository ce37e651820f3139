// SPDX-License-Identifier: MIT
#include "platform/controls/image.h"

#include "platform/graphics/screen.h"

// TImage keeps one TPicture whose change callback, set here, resizes the box to the picture while
// AutoSize is on and then repaints. DestRect works out where the picture lands, and both Paint and
// CoversItsBox take that same rectangle. Properties hands the stored picture bytes to the picture
// and the three flags to their fields.
TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
  picture_.OnChange = [this] { PictureChanged(); };
}

void TImage::PictureChanged() {
  const int width = picture_.Width();
  const int height = picture_.Height();
  // A picture with a zero width or height leaves the bounds as they were, so an empty picture
  // never collapses the box.
  if (autoSize_ && width > 0 && height > 0) SetBounds(Left(), Top(), width, height);
  Invalidate();
}

QRect TImage::DestRect() const {
  int width = picture_.Width();
  int height = picture_.Height();
  if (stretch_) {
    width = Width();
    height = Height();
  }
  QRect rect(0, 0, width, height);
  // Integer division truncates toward zero, also for a picture larger than
  // the box.
  if (center_) rect.translate((Width() - width) / 2, (Height() - height) / 2);
  return rect;
}

bool TImage::CoversItsBox() const {
  const TGraphic* graphic = picture_.Graphic();
  // A small centred picture leaves the corners bare, and a picture that is not opaque shows what
  // lies beneath, so either case returns false.
  return graphic && graphic->Opaque() && DestRect().contains(QRect(0, 0, Width(), Height()));
}

void TImage::Paint(QPainter& painter) {
  picture_.Draw(painter, DestRect(), Screen->BitsPerPixel());
}

const PropertyTable& TImage::Properties() const {
  using P = PropertiesOf<TImage>;
  static const Property own[] = {
      P::Binary("Picture.Data",
                [](TImage& image, const std::vector<std::uint8_t>& data) {
                  image.picture_.ReadData(data);
                }),
      P::Boolean("AutoSize", &TImage::autoSize_),
      P::Boolean("Center", &TImage::center_),
      P::Boolean("Stretch", &TImage::stretch_),
  };
  // Built once, on the first call, and chained to TGraphicControl's table, so a name missing here
  // is looked up there.
  static const PropertyTable table(&TGraphicControl::Properties(), own);
  return table;
}

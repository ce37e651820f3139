// SPDX-License-Identifier: MIT
// The two pictures in the shown window: the background stretched over its
// whole box with hard pixel edges, the banner at its natural size and cut off
// by its box, one decoding per picture whatever happens to the window
// afterwards, and a decoding error shown once, after the paint it arose in.
#include <QPainter>
#include <QWidget>

#include "../support/loop_helpers.h"
#include "../window/description_tree.h"
#include "../window/drill_window_fixture.h"
#include "jpeg_kind.h"
#include "jpeg_streams.h"
#include "platform/controls/graphic_control.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/pictures/jpeg_image.h"
#include "platform/streams/object_stream_writer.h"
#include "stretch_check.h"

namespace {

const QImage& BitmapOf(TImage* image) {
  const auto& jpeg = dynamic_cast<const TJPEGImage&>(*image->Picture().Graphic());
  if (!jpeg.Bitmap()) throw std::logic_error(image->Name() + " not decoded");
  return jpeg.Bitmap()->Image();
}

QRect BoxOf(const TControl* control) {
  return QRect(control->Left(), control->Top(), control->Width(), control->Height());
}

class WindowPicturesTest : public DrillWindowTest {
 protected:
  // The drill window with these stored pictures, laid out and shown, with
  // its labels out of the way of the pictures.
  void ShowWith(const Bytes& image1, const Bytes& image2) {
    Application->DestroyForms();
    FormObject tree = RealTree();
    Set(Child(tree, "Image1"), "Picture.Data", FormBinary{image1});
    Set(Child(tree, "Image2"), "Picture.Data", FormBinary{image2});
    Form1 = new TForm1(Application);
    ReadFormDescription(*Form1, WriteFormStream(tree));
    Form1->Loaded();
    for (TControl* control : Form1->Controls()) {
      if (dynamic_cast<TGraphicControl*>(control) && !dynamic_cast<TImage*>(control)) {
        control->SetVisible(false);
      }
    }
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }

  // The client surface's painting of its painted controls, as a picture,
  // on a canvas that starts in a colour the window never shows.
  static constexpr QRgb kUnpainted = 0xFFFF00FF;
  QImage Painted() const {
    QImage canvas(Form1->ClientWidth(), Form1->ClientHeight(), QImage::Format_RGB32);
    canvas.fill(kUnpainted);
    QPainter painter(&canvas);
    Form1->PaintControls(painter, canvas.rect());
    return canvas;
  }

  JpegKind kind_;
};

TEST_F(WindowPicturesTest, TheBackgroundFillsItsBoxWithHardPixelEdges) {
  ASSERT_NO_FATAL_FAILURE(ShowWith(JpegPayload(EncodeJpeg(BlockPattern(16, 12))), Bytes{0}));
  const QImage canvas = Painted();
  const QRect box = BoxOf(Form1->Image1);
  ASSERT_EQ(box, QRect(0, 0, Form1->ClientWidth(), Form1->ClientHeight()));
  const QImage& bitmap = BitmapOf(Form1->Image1);

  const auto blended = picturetest::FirstBlendedPixel(canvas.copy(box), bitmap);
  EXPECT_FALSE(blended) << "at " << blended->x() << "," << blended->y();
}

TEST_F(WindowPicturesTest, TheBannerShowsAtNaturalSizeCutOffByItsBox) {
  ASSERT_NO_FATAL_FAILURE(
      ShowWith(JpegPayload(EncodeJpeg(BlockPattern(16, 12))),
               JpegPayload(EncodeJpeg(BlockPattern(772, 92), {.progressive = true}))));
  const QImage withBanner = Painted();
  Form1->Image2->SetVisible(false);
  const QImage beneath = Painted();
  const QImage& banner = BitmapOf(Form1->Image2);

  const QRect box = BoxOf(Form1->Image2);
  ASSERT_EQ(box.size(), QSize(777, 65));
  for (int y = 0; y < box.height(); ++y) {
    for (int x = 0; x < box.width(); ++x) {
      const QPoint at = box.topLeft() + QPoint(x, y);
      const QRgb expected = x < banner.width() ? banner.pixel(x, y) : beneath.pixel(at);
      ASSERT_EQ(withBanner.pixel(at), expected) << "at " << x << "," << y;
    }
  }
  // Rows 65 to 91 of the banner stay inside the box's clip.
  EXPECT_EQ(withBanner.copy(box.left(), box.bottom() + 1, box.width(), 27),
            beneath.copy(box.left(), box.bottom() + 1, box.width(), 27));
}

TEST_F(WindowPicturesTest, CoveringUncoveringAndResizingDecodeNothingAgain) {
  const int before = TJPEGImage::DecodeCount();
  ASSERT_NO_FATAL_FAILURE(ShowWith(JpegPayload(EncodeJpeg(BlockPattern(16, 12))),
                                   JpegPayload(EncodeJpeg(BlockPattern(77, 9)))));
  ASSERT_TRUE(WaitUntil([&] { return TJPEGImage::DecodeCount() == before + 2; }));

  Window()->hide();
  Form1->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  Window()->showNormal();
  Window()->resize(700, 500);
  Form1->ClientWidget()->repaint();
  QCoreApplication::processEvents();
  Window()->showMaximized();
  Form1->ClientWidget()->repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(TJPEGImage::DecodeCount(), before + 2);
  EXPECT_TRUE(boxes_.requests.empty());
}

// Records whether the box would have opened while the window was painting.
class PaintWatchingPresenter final : public MessageBoxPresenter {
 public:
  void Show(const MessageBoxRequest& request) override {
    requests.push_back(request);
    QWidget* client = Form1 ? Form1->ClientWidget() : nullptr;
    if (client && client->paintingActive()) openedWhilePainting = true;
  }
  std::vector<MessageBoxRequest> requests;
  bool openedWhilePainting = false;
};

TEST_F(WindowPicturesTest, AnEmptyStreamShowsItsErrorOnceAfterTheFirstPaint) {
  PaintWatchingPresenter boxes;
  SetMessageBoxPresenter(&boxes);
  ASSERT_NO_FATAL_FAILURE(ShowWith(JpegPayload({}), Bytes{0}));
  ASSERT_TRUE(WaitUntil([&] { return !boxes.requests.empty(); }));
  EXPECT_EQ(boxes.requests[0].text, "JPEG error #42.");
  EXPECT_EQ(boxes.requests[0].caption, Application->Title());
  EXPECT_FALSE(boxes.openedWhilePainting);

  for (int i = 0; i < 3; ++i) {
    Form1->ClientWidget()->repaint();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(boxes.requests.size(), 1u);
  // Nothing of it shows: the window's own colour is where it would be.
  const QImage canvas = Painted();
  EXPECT_EQ(canvas.pixel(5, 5), ToQColor(Form1->Color()).rgb());
  EXPECT_EQ(canvas.pixel(Form1->ClientWidth() - 5, Form1->ClientHeight() - 5),
            ToQColor(Form1->Color()).rgb());
}

// Once the background is decoded it hides the window's colour, which is then
// left unpainted; before that, and for a picture that failed, it is not.
TEST_F(WindowPicturesTest, EveryPixelIsPaintedWhetherOrNotThePictureCoversTheWindow) {
  const Bytes pattern = JpegPayload(EncodeJpeg(BlockPattern(16, 12)));
  for (const Bytes& payload : {pattern, JpegPayload({}), Bytes{0}}) {
    ASSERT_NO_FATAL_FAILURE(ShowWith(payload, Bytes{0}));
    for (int paint = 0; paint < 2; ++paint) {
      const QImage canvas = Painted();
      for (int y = 0; y < canvas.height(); y += 7) {
        for (int x = 0; x < canvas.width(); x += 7) {
          ASSERT_NE(canvas.pixel(x, y), kUnpainted) << "paint " << paint << " at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace

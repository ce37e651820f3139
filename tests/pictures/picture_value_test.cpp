// SPDX-License-Identifier: MIT
// Reading the stored picture values while the window is built: damaged
// values stop the build with the reader's "Error reading Image1.Picture.Data:
// ..." and an exact inner message; sound ones give pictures that know their
// size from the header alone, and a kind nobody registered gives no picture
// and no error.
#include <functional>
#include <limits>

#include "../window/description_tree.h"
#include "../window/drill_window_fixture.h"
#include "jpeg_kind.h"
#include "jpeg_streams.h"
#include "platform/graphics/pictures/jpeg_image.h"
#include "platform/graphics/pictures/picture_data_reader.h"
#include "platform/streams/object_stream_writer.h"

namespace {

Bytes SmallJpeg() { return EncodeJpeg(BlockPattern(40, 30)); }

// The class name's length and name, then the raw bytes given.
Bytes PayloadOf(std::string_view className, const Bytes& rest) {
  Bytes payload(1 + className.size());
  payload[0] = static_cast<std::uint8_t>(className.size());
  std::copy(className.begin(), className.end(), payload.begin() + 1);
  payload.insert(payload.end(), rest.begin(), rest.end());
  return payload;
}

Bytes Int32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
          static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

struct DamagedValue {
  const char* name;
  std::function<Bytes()> payload;
  const char* inner;
  // Reservations above this fail as if memory had run out.
  std::size_t reservationLimit = PictureDataReader::DefaultReservationLimit();
};

const DamagedValue kDamagedValues[] = {
    {"CutInsideTheStream",
     [] {
       Bytes payload = JpegPayload(SmallJpeg());
       payload.resize(payload.size() - 100);
       return payload;
     },
     "Stream read error"},
    {"StreamNotStartingWithFFD8",
     [] {
       Bytes stream = SmallJpeg();
       stream[0] = 'G';
       stream[1] = 'I';
       return JpegPayload(stream);
     },
     "JPEG error #53"},
    {"TablesWithoutAnImage", [] { return JpegPayload(TablesOnlyJpeg()); }, "JPEG error #51"},
    {"EmptyPayload", [] { return Bytes{}; }, "Stream read error"},
    {"ClassNameLongerThan63", [] { return PayloadOf(std::string(64, 'T'), Int32(0)); },
     "Stream read error"},
    {"EndingInsideTheClassName",
     [] {
       return Bytes{10, 'T', 'J', 'P'};
     },
     "Stream read error"},
    {"EndingInsideTheLength",
     [] {
       return PayloadOf("TJPEGImage", {4, 0});
     },
     "Stream read error"},
    {"NegativeLength", [] { return PayloadOf("TJPEGImage", Int32(-1)); }, "Invalid length -1"},
    {"LengthNobodyCanReserve",
     [] { return PayloadOf("TJPEGImage", Int32(std::numeric_limits<std::int32_t>::max())); },
     "Out of memory while expanding memory stream", 1 << 20},
};

class DamagedValueTest : public DrillWindowTest,
                         public ::testing::WithParamInterface<DamagedValue> {
 protected:
  void TearDown() override {
    PictureDataReader::SetReservationLimit(PictureDataReader::DefaultReservationLimit());
    DrillWindowTest::TearDown();
  }
  JpegKind kind_;
};

TEST_P(DamagedValueTest, StopsTheBuildWithItsMessage) {
  PictureDataReader::SetReservationLimit(GetParam().reservationLimit);
  FormObject tree = RealTree();
  Set(Child(tree, "Image1"), "Picture.Data", FormBinary{GetParam().payload()});
  const Outcome outcome = ReadIntoFreshForm(WriteFormStream(tree));
  EXPECT_EQ(outcome.errorClass, "EReadError");
  EXPECT_EQ(outcome.message, std::string("Error reading Image1.Picture.Data: ") + GetParam().inner);
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedValueTest, ::testing::ValuesIn(kDamagedValues),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The window as read, before it is laid out or shown.
class ReadPicturesTest : public DrillWindowTest {
 protected:
  std::unique_ptr<TForm1> Read(const Bytes& image1, const Bytes& image2) {
    FormObject tree = RealTree();
    Set(Child(tree, "Image1"), "Picture.Data", FormBinary{image1});
    Set(Child(tree, "Image2"), "Picture.Data", FormBinary{image2});
    auto form = std::make_unique<TForm1>(nullptr);
    ReadFormDescription(*form, WriteFormStream(tree));
    return form;
  }
  JpegKind kind_;
};

// Only the headers are read; the auto-sized background takes its picture's
// size where it stands, the banner keeps its own box.
TEST_F(ReadPicturesTest, KnowTheirSizeFromTheHeaderAlone) {
  const int decodes = TJPEGImage::DecodeCount();
  const auto form = Read(JpegPayload(SmallJpeg()),
                         JpegPayload(EncodeJpeg(BlockPattern(772, 92), {.progressive = true})));
  EXPECT_EQ(TJPEGImage::DecodeCount(), decodes);
  for (TImage* image : {form->Image1, form->Image2}) {
    ASSERT_TRUE(image->HasPicture()) << image->Name();
    EXPECT_EQ(image->StoredPictureClass(), "TJPEGImage");
  }
  EXPECT_EQ(form->Image1->Picture().Width(), 40);
  EXPECT_EQ(form->Image1->Picture().Height(), 30);
  EXPECT_EQ(form->Image1->BoundsRect(), (TRect{0, 0, 40, 30}));
  EXPECT_EQ(form->Image2->Picture().Width(), 772);
  EXPECT_EQ(form->Image2->Picture().Height(), 92);
  EXPECT_EQ(form->Image2->BoundsRect(), (TRect{528, 0, 528 + 777, 65}));
}

// The banner's box, auto-sized for once, since it is not aligned.
TEST_F(ReadPicturesTest, AnAutoSizedBoxKeepsItsPlaceAndTakesOnlyAPositiveSize) {
  for (const auto& [stream, expected] :
       {std::pair{EncodeJpeg(BlockPattern(772, 92)), TRect{528, 0, 528 + 772, 92}},
        std::pair{Bytes{}, TRect{528, 0, 528 + 777, 65}}}) {
    FormObject tree = RealTree();
    FormObject& image2 = Child(tree, "Image2");
    // AutoSize must be on by the time the picture is read.
    std::erase_if(image2.properties, [](const auto& p) { return p.name == "Picture.Data"; });
    Set(image2, "AutoSize", true);
    Set(image2, "Picture.Data", FormBinary{JpegPayload(stream)});
    TForm1 form(nullptr);
    ReadFormDescription(form, WriteFormStream(tree));
    ASSERT_TRUE(form.Image2->HasPicture());
    EXPECT_EQ(form.Image2->BoundsRect(), expected) << stream.size() << " bytes";
  }
}

struct Placement {
  const char* name;
  bool stretch, center;
  QSize box, picture;
  QRect expected;
};

// Centring divides what is left over and truncates toward zero, also when
// nothing is left over and the picture sticks out.
const Placement kPlacements[] = {
    {"NaturalSizeFromTheTopLeft", false, false, {777, 65}, {772, 92}, {0, 0, 772, 92}},
    {"CentredInALargerBox", false, true, {21, 11}, {8, 4}, {6, 3, 8, 4}},
    {"CentredInASmallerBox", false, true, {5, 3}, {8, 4}, {-1, 0, 8, 4}},
    {"StretchedOverTheBox", true, false, {21, 11}, {8, 4}, {0, 0, 21, 11}},
    {"StretchedAndCentredFillsTheBox", true, true, {21, 11}, {8, 4}, {0, 0, 21, 11}},
};

class PlacementTest : public DrillWindowTest, public ::testing::WithParamInterface<Placement> {
 protected:
  JpegKind kind_;
};

TEST_P(PlacementTest, PutsThePictureWhereTheSettingsSay) {
  const Placement& p = GetParam();
  FormObject tree = RealTree();
  FormObject& image2 = Child(tree, "Image2");
  Set(image2, "Width", p.box.width());
  Set(image2, "Height", p.box.height());
  Set(image2, "Stretch", p.stretch);
  Set(image2, "Center", p.center);
  Set(image2, "Picture.Data",
      FormBinary{JpegPayload(EncodeJpeg(BlockPattern(p.picture.width(), p.picture.height())))});
  TForm1 form(nullptr);
  ReadFormDescription(form, WriteFormStream(tree));
  EXPECT_EQ(form.Image2->DestRect(), p.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The class name decides alone, letter case included; a name nobody
// registered is no error, and the data behind it is not even looked at.
TEST_F(ReadPicturesTest, AClassNobodyRegisteredGivesNoPictureAndNoError) {
  const Bytes garbage = PayloadOf("TJPEGImage", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2});
  UnregisterJPEGImage();
  const auto unregistered = Read(JpegPayload(SmallJpeg()), garbage);
  kind_.Renew();
  const auto otherCase = Read(PayloadOf("TJpegImage", Int32(-1)), PayloadOf("TBitmap", {}));
  for (TImage* image :
       {unregistered->Image1, unregistered->Image2, otherCase->Image1, otherCase->Image2}) {
    EXPECT_FALSE(image->HasPicture()) << image->StoredPictureClass();
    EXPECT_EQ(image->Picture().Width(), 0);
  }
  EXPECT_EQ(unregistered->Image1->StoredPictureClass(), "TJPEGImage");
  EXPECT_EQ(otherCase->Image1->StoredPictureClass(), "TJpegImage");
}

}  // namespace

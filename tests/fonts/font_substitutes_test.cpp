// SPDX-License-Identifier: MIT
// The embedded faces as the program meets them: registered from the
// executable's resources, answering requests for the faces the window names,
// with the line heights the layout was drawn for and every character of the
// window's texts in the face itself.
#include "platform/graphics/fonts/font_substitutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <QResource>

namespace {

const FontSubstituteReport& Installed() {
  InstallFontSubstitutes();
  return InstalledFontSubstitutes();
}

bool FacesBuiltIn() { return !Installed().embeddedFaces.isEmpty(); }

constexpr const char* kNoFaces =
    "built without the font packages: run scripts/setup-fonts, then configure again";

TEST(FontSubstitutes, RegistersEveryEmbeddedFace) {
  if (!FacesBuiltIn()) GTEST_SKIP() << kNoFaces;
  const FontSubstituteReport& report = Installed();
  EXPECT_EQ(report.embeddedFaces,
            (QStringList{
                ":/fonts/faces/BungeeInline-Regular.ttf", ":/fonts/faces/ComicRelief-Bold.ttf",
                ":/fonts/faces/ComicRelief-Regular.ttf", ":/fonts/faces/Cormorant-BoldItalic.ttf",
                ":/fonts/faces/Cormorant-Italic.ttf"}));
  EXPECT_TRUE(report.rejectedFaces.isEmpty()) << report.rejectedFaces.join(", ").toStdString();
  EXPECT_EQ(report.familiesAdded, (QStringList{"Bungee Inline", "Comic Relief", "Cormorant"}));
}

TEST(FontSubstitutes, StandsInForEveryRequestedFaceThatIsNotInstalled) {
  if (!FacesBuiltIn()) GTEST_SKIP() << kNoFaces;
  const FontSubstituteReport& report = Installed();
  for (const FontSubstitution& face : StandInFaces()) {
    SCOPED_TRACE(face.requested.toStdString());
    const bool kept = report.keptInstalled.contains(face.requested);
    EXPECT_NE(kept, report.substitutions.contains(face));
    // Qt keeps substitutes in lower case.
    EXPECT_EQ(QFont::substitutes(face.requested),
              kept ? QStringList{} : QStringList{face.substitute.toLower()});
  }
}

TEST(FontSubstitutes, SecondCallChangesNothing) {
  if (!FacesBuiltIn()) GTEST_SKIP() << kNoFaces;
  const std::chrono::nanoseconds first = Installed().elapsed;
  InstallFontSubstitutes();
  EXPECT_EQ(InstalledFontSubstitutes().elapsed, first);
  for (const FontSubstitution& face : Installed().substitutions) {
    EXPECT_EQ(QFont::substitutes(face.requested).size(), 1) << face.requested.toStdString();
  }
}

// A request as a control makes it, and what it must resolve to. Heights are
// those the layout was drawn with where it records them: the window's
// measurement at 120 and at 96 pixels per inch, the factors' labels, and the
// row height of the instruction list.
struct Request {
  const char* name;
  const char* family;
  int pixelSize;
  bool bold;
  bool italic;
  const char* expectedFamily;
  const char* expectedStyle;
  int expectedHeight;  // 0: not recorded
};

void PrintTo(const Request& request, std::ostream* os) { *os << request.name; }

class ResolvedFace : public ::testing::TestWithParam<Request> {};

TEST_P(ResolvedFace, IsTheEmbeddedFaceWithTheDesignedLineHeight) {
  if (!FacesBuiltIn()) GTEST_SKIP() << kNoFaces;
  const Request& r = GetParam();
  if (Installed().keptInstalled.contains(r.family)) GTEST_SKIP() << r.family << " is installed";
  QFont font(r.family);
  font.setPixelSize(r.pixelSize);
  font.setBold(r.bold);
  font.setItalic(r.italic);
  const QFontInfo info(font);
  EXPECT_EQ(info.family(), r.expectedFamily);
  EXPECT_EQ(info.styleName(), r.expectedStyle);
  if (r.expectedHeight != 0) {
    const QFontMetrics metrics(font);
    EXPECT_EQ(metrics.height(), r.expectedHeight);
    EXPECT_EQ(metrics.ascent() + metrics.descent(), r.expectedHeight);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ResolvedFace,
    ::testing::Values(
        Request{"WindowAt120Dpi", "Comic Sans MS", 26, true, false, "Comic Relief", "Bold", 36},
        Request{"WindowAt96Dpi", "Comic Sans MS", 21, true, false, "Comic Relief", "Bold", 29},
        Request{"Factor", "Comic Sans MS", 43, true, false, "Comic Relief", "Bold", 60},
        Request{"InstructionList", "Comic Sans MS", 15, true, false, "Comic Relief", "Bold", 21},
        Request{"PlainComic", "Comic Sans MS", 26, false, false, "Comic Relief", "Regular", 0},
        Request{"StartButton", "Monotype Corsiva", 38, false, true, "Cormorant", "Italic", 0},
        Request{"ResultButton", "Monotype Corsiva", 32, true, true, "Cormorant", "Bold Italic", 0},
        Request{"EqualsSign", "Colonna MT", 77, true, false, "Bungee Inline", "Regular", 0}),
    [](const ::testing::TestParamInfo<Request>& param) { return std::string(param.param.name); });

// Every character the window shows in a face, so that none of its text is
// drawn in a fallback face.
QString WindowCharacters() {
  QString text = QStringLiteral(" 0123456789,.!:;()\"<>=-+");
  for (char16_t c = u'A'; c <= u'Z'; ++c) {
    text += QChar(c);
    text += QChar(c + 0x20);
  }
  for (char16_t c = u'А'; c <= u'я'; ++c) text += QChar(c);
  return text + QStringLiteral("Ёё");
}

// The Western character set of the equals sign's face: printable ASCII.
QString WesternCharacters() {
  QString text;
  for (char16_t c = 0x20; c < 0x7f; ++c) text += QChar(c);
  return text;
}

struct Face {
  const char* name;
  const char* file;
  const char* family;
  QString (*characters)();
};

void PrintTo(const Face& face, std::ostream* os) { *os << face.file; }

class EmbeddedFace : public ::testing::TestWithParam<Face> {};

TEST_P(EmbeddedFace, CoversItsCharacters) {
  if (!FacesBuiltIn()) GTEST_SKIP() << kNoFaces;
  const Face& face = GetParam();
  const QString path = QStringLiteral(":/fonts/faces/") + face.file;
  ASSERT_TRUE(Installed().embeddedFaces.contains(path)) << path.toStdString();
  const QRawFont raw(QResource(path).uncompressedData(), 26);
  ASSERT_TRUE(raw.isValid());
  EXPECT_EQ(raw.familyName(), face.family);
  QString missing;
  for (const QChar c : face.characters()) {
    if (!raw.supportsCharacter(c)) missing += c;
  }
  EXPECT_TRUE(missing.isEmpty()) << "missing: " << missing.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faces, EmbeddedFace,
    ::testing::Values(
        Face{"ComicRegular", "ComicRelief-Regular.ttf", "Comic Relief", WindowCharacters},
        Face{"ComicBold", "ComicRelief-Bold.ttf", "Comic Relief", WindowCharacters},
        Face{"CorsivaItalic", "Cormorant-Italic.ttf", "Cormorant", WindowCharacters},
        Face{"CorsivaBoldItalic", "Cormorant-BoldItalic.ttf", "Cormorant", WindowCharacters},
        Face{"EqualsSign", "BungeeInline-Regular.ttf", "Bungee Inline", WesternCharacters}),
    [](const ::testing::TestParamInfo<Face>& param) { return std::string(param.param.name); });

// The faces are under the SIL Open Font License, which requires its text to
// travel with every copy.
TEST(FontSubstitutes, CarriesTheLicenceOfEveryEmbeddedFace) {
  if (!FacesBuiltIn()) GTEST_SKIP() << kNoFaces;
  for (const char* package : {"bungee-inline", "comic-relief", "cormorant"}) {
    QFile licence(QStringLiteral(":/fonts/licences/%1-OFL.txt").arg(package));
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly)) << package;
    const QByteArray text = licence.readAll();
    EXPECT_TRUE(text.contains("SIL Open Font License, Version 1.1")) << package;
    EXPECT_TRUE(text.contains("Copyright")) << package;
  }
}

}  // namespace

// SPDX-License-Identifier: MIT
// The substitution under a fontconfig setup that matters to it (see
// alias_fixture/fonts.conf.in): an alias rule sends "Comic Sans MS" to
// DejaVu Sans, and a face named "Colonna MT" is really installed. The alias
// must not stop the embedded face from standing in, and the installed face
// must keep its name.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include "platform/graphics/fonts/font_substitutes.h"

namespace {

QString Resolve(const QString& family) {
  QFont font(family);
  font.setPixelSize(26);
  font.setBold(true);
  return QFontInfo(font).family();
}

TEST(FontAlias, SubstitutionOverridesTheAliasAndSparesTheInstalledFace) {
  if (!qEnvironmentVariableIsSet("FONTCONFIG_FILE")) GTEST_SKIP() << "needs the fixture's setup";
  const QStringList families = QFontDatabase::families();
  if (!families.contains("DejaVu Sans")) GTEST_SKIP() << "the alias's target is not installed";

  // Without our faces the fixture's rules are in force.
  ASSERT_EQ(Resolve("Comic Sans MS"), "DejaVu Sans");

  InstallFontSubstitutes();
  const FontSubstituteReport& report = InstalledFontSubstitutes();
  if (report.embeddedFaces.isEmpty()) {
    GTEST_SKIP() << "built without the font packages: run scripts/setup-fonts, then configure "
                    "again";
  }
  ASSERT_TRUE(families.contains("Colonna MT")) << "the fixture's face is not installed";

  EXPECT_EQ(report.keptInstalled, QStringList{"Colonna MT"});
  EXPECT_EQ(report.substitutions, (QList<FontSubstitution>{{"Comic Sans MS", "Comic Relief"},
                                                           {"Monotype Corsiva", "Cormorant"}}));
  EXPECT_EQ(Resolve("Comic Sans MS"), "Comic Relief");
  EXPECT_EQ(Resolve("Colonna MT"), "Colonna MT");

  QFont window("Comic Sans MS");
  window.setPixelSize(26);
  window.setBold(true);
  EXPECT_EQ(QFontMetrics(window).height(), 36);
}

}  // namespace

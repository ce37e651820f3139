// SPDX-License-Identifier: MIT
// The decision which requested faces get a stand-in, against lists of
// installed and embedded families such as different machines give.
#include "platform/graphics/fonts/substitution_plan.h"

#include <gtest/gtest.h>

namespace {

const FontSubstitution kComic{"Comic Sans MS", "Comic Relief"};
const FontSubstitution kCorsiva{"Monotype Corsiva", "Cormorant"};
const FontSubstitution kColonna{"Colonna MT", "Bungee Inline"};
const QStringList kAllEmbedded{"Comic Relief", "Cormorant", "Bungee Inline"};

struct PlanCase {
  const char* name;
  QStringList installed;
  QStringList embedded;
  QList<FontSubstitution> expected;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class PlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanTest, SubstitutesOnlyFacesThatAreMissingAndEmbedded) {
  const PlanCase& c = GetParam();
  EXPECT_EQ(PlanFontSubstitutions(c.installed, c.embedded), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, PlanTest,
    ::testing::Values(
        PlanCase{
            "NoneInstalled", {"DejaVu Sans", "Z003"}, kAllEmbedded, {kComic, kCorsiva, kColonna}},
        PlanCase{"EmptyDatabase", {}, kAllEmbedded, {kComic, kCorsiva, kColonna}},
        // A machine with the real faces keeps them.
        PlanCase{
            "ComicInstalled", {"DejaVu Sans", "Comic Sans MS"}, kAllEmbedded, {kCorsiva, kColonna}},
        PlanCase{
            "AllInstalled", {"Colonna MT", "Monotype Corsiva", "Comic Sans MS"}, kAllEmbedded, {}},
        // Family names match without regard to case, as in Qt's own matching.
        PlanCase{"InstalledInOtherCase",
                 {"comic sans ms", "MONOTYPE CORSIVA"},
                 kAllEmbedded,
                 {kColonna}},
        // families() names the foundry when two foundries ship one family.
        PlanCase{"InstalledWithFoundry",
                 {"Comic Sans MS [Monotype]", "Comic Sans MS [Other]"},
                 kAllEmbedded,
                 {kCorsiva, kColonna}},
        // Similar names are other families: Qt would not match them either.
        PlanCase{"OnlySimilarNamesInstalled",
                 {"Comic Sans", "Comic Sans MS Bold", "Monotype Corsiva Pro", "Colonna"},
                 kAllEmbedded,
                 {kComic, kCorsiva, kColonna}},
        // A stand-in that did not load is not substituted, or the request
        // would end in a family that does not exist.
        PlanCase{"PartlyEmbedded", {"DejaVu Sans"}, {"Comic Relief"}, {kComic}},
        PlanCase{"NothingEmbedded", {"DejaVu Sans"}, {}, {}},
        PlanCase{"StandInInstalledButNotEmbedded", {"Comic Relief", "Cormorant"}, {}, {}},
        PlanCase{"EmbeddedInOtherCase", {}, {"comic relief"}, {kComic}}),
    [](const ::testing::TestParamInfo<PlanCase>& param) { return std::string(param.param.name); });

}  // namespace

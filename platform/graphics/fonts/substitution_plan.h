// SPDX-License-Identifier: MIT
// Which requested faces get an embedded stand-in. Kept apart from Qt's font
// database so the decision can be checked against any list of families.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct FontSubstitution {
  QString requested;   // the face a control asks for, e.g. "Comic Sans MS"
  QString substitute;  // the embedded family that stands in for it
  bool operator==(const FontSubstitution&) const = default;
};

// The faces the window asks for and the free look-alike built in for each.
const QList<FontSubstitution>& StandInFaces();

// True when `installedFamilies` (as QFontDatabase::families() lists them, a
// family possibly followed by " [Foundry]") holds `family` itself. Font
// family names compare without regard to case, as Qt's matching does.
bool IsFamilyInstalled(const QStringList& installedFamilies, const QString& family);

// The substitutions to make: those of `wanted` whose requested face is not
// genuinely installed and whose stand-in is among `embeddedFamilies`. A real
// installation of the requested face always wins over the look-alike.
QList<FontSubstitution> PlanFontSubstitutions(
    const QStringList& installedFamilies, const QStringList& embeddedFamilies,
    const QList<FontSubstitution>& wanted = StandInFaces());

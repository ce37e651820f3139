// SPDX-License-Identifier: MIT
#include "platform/graphics/fonts/substitution_plan.h"

namespace {

// QFontDatabase::families() appends " [Foundry]" to a family that more than
// one foundry provides.
QString WithoutFoundry(const QString& family) {
  // Everything from the first '[' on is dropped and the rest trimmed, so "Comic Sans MS
  // [Monotype]" compares as "Comic Sans MS"; a name without a bracket is only trimmed.
  const qsizetype bracket = family.indexOf(u'[');
  return (bracket < 0 ? family : family.left(bracket)).trimmed();
}

bool ContainsFamily(const QStringList& families, const QString& family) {
  for (const QString& candidate : families) {
    // Only the listed name loses its foundry; the sought name is compared as given, ignoring case.
    if (WithoutFoundry(candidate).compare(family, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

const QList<FontSubstitution>& StandInFaces() {
  static const QList<FontSubstitution> faces = {
      {QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Relief")},
      {QStringLiteral("Monotype Corsiva"), QStringLiteral("Cormorant")},
      {QStringLiteral("Colonna MT"), QStringLiteral("Bungee Inline")},
  };
  return faces;
}

bool IsFamilyInstalled(const QStringList& installedFamilies, const QString& family) {
  return ContainsFamily(installedFamilies, family.trimmed());
}

QList<FontSubstitution> PlanFontSubstitutions(const QStringList& installedFamilies,
                                              const QStringList& embeddedFamilies,
                                              const QList<FontSubstitution>& wanted) {
  QList<FontSubstitution> plan;
  for (const FontSubstitution& face : wanted) {
    if (IsFamilyInstalled(installedFamilies, face.requested)) continue;
    if (!ContainsFamily(embeddedFamilies, face.substitute)) continue;
    plan.append(face);
  }
  return plan;
}

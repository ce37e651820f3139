// SPDX-License-Identifier: MIT
#include "platform/graphics/fonts/font_substitutes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <optional>

namespace {

std::optional<FontSubstituteReport>& Installed() {
  static std::optional<FontSubstituteReport> report;
  return report;
}

FontSubstituteReport Install() {
  QElapsedTimer timer;
  timer.start();
  FontSubstituteReport report;

  // Taken before our faces are in: only a face that is really there may keep
  // the name. fontconfig's aliases do not count, since they hand "Comic Sans
  // MS" to whatever face the system's rules prefer.
  const QStringList installed = QFontDatabase::families();

  const QDir faces(QStringLiteral(":/fonts/faces"));
  for (const QString& name : faces.entryList(QDir::Files, QDir::Name)) {
    const QString path = faces.filePath(name);
    report.embeddedFaces.append(path);
    // Read straight from the resource, without a QFile copy in between.
    const int id = QFontDatabase::addApplicationFontFromData(QResource(path).uncompressedData());
    if (id < 0) {
      report.rejectedFaces.append(path);
      continue;
    }
    for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
      if (!report.familiesAdded.contains(family)) report.familiesAdded.append(family);
    }
  }

  for (const FontSubstitution& face : StandInFaces()) {
    if (IsFamilyInstalled(installed, face.requested)) report.keptInstalled.append(face.requested);
  }
  report.substitutions = PlanFontSubstitutions(installed, report.familiesAdded);
  for (const FontSubstitution& substitution : report.substitutions) {
    QFont::insertSubstitution(substitution.requested, substitution.substitute);
  }

  report.elapsed = std::chrono::nanoseconds(timer.nsecsElapsed());
  return report;
}

}  // namespace

void InstallFontSubstitutes() {
  if (Installed() || qGuiApp == nullptr) return;
  Installed() = Install();
}

const FontSubstituteReport& InstalledFontSubstitutes() {
  static const FontSubstituteReport none;
  return Installed() ? *Installed() : none;
}

QString EmbeddedStandInFor(const QString& family) {
  for (const FontSubstitution& substitution : InstalledFontSubstitutes().substitutions) {
    if (substitution.requested.compare(family, Qt::CaseInsensitive) == 0) {
      return substitution.substitute;
    }
  }
  return {};
}

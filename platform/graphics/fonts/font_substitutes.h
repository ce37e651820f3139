// SPDX-License-Identifier: MIT
// The embedded look-alike faces: registered with Qt once the application
// object exists, and made to answer requests for the proprietary faces the
// window names wherever those are not installed. Text then measures and
// looks the same on every machine, whatever fontconfig would have matched.
#pragma once

#include <QList>
#include <QStringList>
#include <chrono>

#include "platform/graphics/fonts/substitution_plan.h"

// What InstallFontSubstitutes did, for tests and diagnostics.
struct FontSubstituteReport {
  QStringList embeddedFaces;              // resource paths of the faces built into the program
  QStringList rejectedFaces;              // those of them Qt could not load
  QStringList familiesAdded;              // families registered from the loaded faces
  QStringList keptInstalled;              // requested faces found installed and left alone
  QList<FontSubstitution> substitutions;  // the substitutions made
  std::chrono::nanoseconds elapsed{0};    // time the installation took
};

// Registers the embedded faces and substitutes them for the requested faces
// that are not genuinely installed. Call once, on the GUI thread, after the
// QGuiApplication (or QApplication) exists and before the first font is
// resolved; later calls change nothing. Does nothing without an application
// object, and substitutes nothing in a build without embedded faces.
void InstallFontSubstitutes();

// The embedded family that stands in for this face, or an empty string when
// requests for it go to the faces installed. The embedded faces cover every
// text the program itself shows.
QString EmbeddedStandInFor(const QString& family);

// The outcome of the first InstallFontSubstitutes that ran; empty before it.
const FontSubstituteReport& InstalledFontSubstitutes();

// SPDX-License-Identifier: MIT
// What assistive technology (AT-SPI on Linux, through Qt's accessibility)
// learns about our windows. Labels and pictures are painted on the form's
// client surface and have no widget, so the surface speaks for them: its
// accessible children are the form's controls in reading order, a painted
// control through an interface of its own, a native control through its
// widget's. What a window's controls mean (names, descriptions, decoration)
// the window sets on them.
#pragma once

#include <QAccessible>
#include <string>

class TForm;
class TGraphicControl;

// Installs our interfaces with Qt. Call it once the Qt application exists and
// before the first form is built: Qt keeps the first interface it made for a
// widget, so a surface queried earlier would stay with Qt's plain one. Calling
// it again is harmless.
void InstallAccessibility();

// Tells assistive technology that a painted control's text has changed. While
// nothing listens it costs one check.
void NotifyAccessibleTextChanged(TGraphicControl& control) noexcept;

// Says `text` to assistive technology without moving the focus: a new task,
// a result. While nothing listens it costs one check.
void AnnounceToAssistiveTechnology(TForm& form, const std::string& text) noexcept;

// The text kind under which a painted control's interface gives the control's
// name ("Label4"), its stable identity where the caption changes; a native
// control's name is its widget's objectName.
inline constexpr QAccessible::Text kControlNameText = QAccessible::UserText;

// SPDX-License-Identifier: MIT
// What the pupil typed, made safe to look at: every character that shows
// nothing or acts on the text around it (control characters, line breaks,
// zero-width and direction marks, variation selectors, lone surrogates)
// becomes a visible stand-in, so that "5", U+200B, "6" no longer looks like
// "56" and a U+202E cannot turn the sentence around it. Everything else is
// left as it is, markup and format directives included.
#pragma once

#include <QFont>
#include <QString>
#include <QStringView>

// How C0 controls and DEL are shown: as their control pictures (U+2400..
// U+241F, U+2421), or, where no font has those, by code point like the rest.
enum class ControlPictures { Shown, Named };

// Pictures where FONT, or a face Qt falls back to for it, can draw them all:
// a missing glyph would show as the same empty box for every control.
ControlPictures ControlPicturesFor(const QFont& font);

// The invisible characters by their code point in the form "<U+200B>".
QString VisibleInput(QStringView input, ControlPictures pictures = ControlPictures::Shown);

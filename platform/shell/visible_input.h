// SPDX-License-Identifier: MIT
// What the pupil typed, made safe to look at: every character that shows
// nothing or acts on the text around it (control characters, line breaks,
// zero-width and direction marks, variation selectors, lone surrogates)
// becomes a visible stand-in, so that "5", U+200B, "6" no longer looks like
// "56" and a U+202E cannot turn the sentence around it. Everything else is
// left as it is, markup and format directives included.
#pragma once

#include <QString>
#include <QStringView>

// C0 controls become their control pictures (U+2400..U+241F, DEL U+2421);
// the rest of the invisible ones their code point in the form "<U+200B>".
QString VisibleInput(QStringView input);

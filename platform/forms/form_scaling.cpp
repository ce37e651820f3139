// SPDX-License-Identifier: MIT
#include "platform/forms/form_scaling.h"

#include <QFontMetrics>

#include "platform/forms/form.h"
#include "platform/forms/scaling_rules.h"

void ScaleFormToScreen(TForm& form) {
  const int screenPpi = Screen->PixelsPerInch();
  TFont& formFont = form.Font();
  if (screenPpi != form.PixelsPerInch() && form.PixelsPerInch() > 0) {
    formFont.SetHeight(MulDivRound(formFont.Height(), screenPpi, form.PixelsPerInch()));
  }
  // The line height of the font: ascent plus descent, no external leading.
  const int measured = QFontMetrics(formFont.ToQFont()).height();
  const int stored = form.TextHeight();
  if (measured == stored || stored <= 0) return;

  for (TControl* control : form.Controls()) {
    const TRect bounds = ScaleRectEdges(control->BoundsRect(), measured, stored);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    TFont& font = control->Font();
    font.SetHeight(ScaleFontHeight(font.Height(), screenPpi, measured, stored));
  }
}

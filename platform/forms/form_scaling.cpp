// SPDX-License-Identifier: MIT
#include "platform/forms/form_scaling.h"

#include <QFontMetrics>

#include "platform/forms/form.h"
#include "platform/forms/scaling_rules.h"

void ScaleFormToScreen(TForm& form) {
  // Where a window pixel spans several output pixels, the layout is worked
  // out in output pixels, as for a screen of that many of them per inch, and
  // only its result is brought back to window pixels: so it takes the same
  // share of the output as on an X11 screen of that resolution, measured in
  // fonts of the sizes that are drawn.
  const PixelScale outputScale = Screen->OutputScale();
  const int screenPpi = outputScale.ToOutputPixels(Screen->PixelsPerInch());
  TFont& formFont = form.Font();
  if (screenPpi != form.PixelsPerInch() && form.PixelsPerInch() > 0) {
    formFont.SetHeight(MulDivRound(formFont.Height(), screenPpi, form.PixelsPerInch()));
  }
  formFont.SetOutputScale(outputScale);
  // The line height of the font: ascent plus descent, no external leading.
  const int measured = QFontMetrics(formFont.ToOutputQFont()).height();
  const int stored = form.TextHeight();
  const bool rescaled = measured != stored && stored > 0;
  if (!rescaled && outputScale.IsOne()) return;

  for (TControl* control : form.Controls()) {
    TRect bounds = control->BoundsRect();
    if (rescaled) bounds = ScaleRectEdges(bounds, measured, stored);
    bounds = ScaleRectEdges(bounds, outputScale.windowPixels, outputScale.outputPixels);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    TFont& font = control->Font();
    if (rescaled) font.SetHeight(ScaleFontHeight(font.Height(), screenPpi, measured, stored));
    font.SetOutputScale(outputScale);
  }
}

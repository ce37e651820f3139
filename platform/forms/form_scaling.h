// SPDX-License-Identifier: MIT
// Converting a form's stored layout to the screen, once, right after it has
// been read. The form's font is first converted to the screen's resolution;
// then the height of "0" in that font, measured on this machine, against the
// height it had when the layout was made, decides whether and by how much
// every control's bounds and font are scaled. The measurement, not the
// resolution, decides: a face that measures differently scales the layout
// even at the stored resolution. On a screen whose window pixel spans
// several output pixels all of that is worked out in output pixels and the
// result divided by the output's scale.
#pragma once

class TForm;

void ScaleFormToScreen(TForm& form);

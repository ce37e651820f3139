// SPDX-License-Identifier: MIT
// The controls the layer brings, made known to the description reader under
// their class names. The application object registers them when it is made,
// before any form is read.
#pragma once

// Safe to call more than once.
void RegisterStandardControls();

// SPDX-License-Identifier: MIT
// Run-time paths of the resources embedded by dorvelik_assets. Code that loads
// a resource names it through these, so the path is spelled in one place.
#pragma once

namespace dorvelik::assets {

// The application icon: one 32 x 32 image, 16 colours, with a transparency mask.
extern const char kMainIconPath[];

} // namespace dorvelik::assets

// SPDX-License-Identifier: MIT
// Run-time paths of the resources embedded by dorvelik_assets. Code that loads
// a resource names it through these, so the path is spelled in one place.
// Only the header: naming a path does not link the resources, so a program
// without them (a test) finds nothing there, as it should.
#pragma once

namespace dorvelik::assets {

// The application icon: one 32 x 32 image, 16 colours, with a transparency mask.
inline constexpr char kMainIconPath[] = ":/assets/MAINICON.ico";

// The application id as the build was told it (DORVELIK_APP_ID): the name of
// the installed desktop entry that stands for the program.
inline constexpr char kDesktopEntryIdPath[] = ":/assets/desktop-entry-id";

}  // namespace dorvelik::assets

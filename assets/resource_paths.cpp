// SPDX-License-Identifier: MIT
#include "assets/resource_paths.h"

namespace dorvelik::assets {

const char kMainIconPath[] = ":/assets/MAINICON.ico";

} // namespace dorvelik::assets

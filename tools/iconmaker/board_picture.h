// SPDX-License-Identifier: MIT
// The application's icon picture: a green school board on an easel with a
// sum of the times table chalked on it, on a transparent background.
#pragma once

#include "tools/iconmaker/canvas.h"

namespace iconmaker {

[[nodiscard]] Canvas DrawBoardPicture();

}  // namespace iconmaker

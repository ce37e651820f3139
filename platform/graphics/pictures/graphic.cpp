// SPDX-License-Identifier: MIT
#include "platform/graphics/pictures/graphic.h"

// Virtual, so a factory's unique_ptr<TGraphic> destroys the whole kind.
TGraphic::~TGraphic() = default;

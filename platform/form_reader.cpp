// SPDX-License-Identifier: MIT
#include "platform/application.h"
#include "platform/form.h"

// FIXME: the stored description is not read yet.
void LoadFormDescription(TForm&) {}

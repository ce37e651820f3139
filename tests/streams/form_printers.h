// SPDX-License-Identifier: MIT
// Readable GoogleTest output for the description's tree, so that a failed
// comparison shows which property differs instead of raw object bytes.
#pragma once

#include <ostream>

#include "platform/streams/form_object.h"

void PrintTo(const FormValue& value, std::ostream* out);
void PrintTo(const FormProperty& property, std::ostream* out);
void PrintTo(const FormObject& object, std::ostream* out);

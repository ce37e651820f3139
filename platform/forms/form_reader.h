// SPDX-License-Identifier: MIT
// Building a form from its stored description: the binary object stream that
// the build packs from the window's text source and embeds in the executable.
#pragma once

#include <cstdint>
#include <span>

#include "platform/streams/form_object.h"

class TForm;

// Creates the controls the description names, in order, sets every property
// by name and binds the form's fields and handlers. Anything that does not
// fit ends in EReadError naming the object and, where known, the property.
void ReadFormDescription(TForm& form, std::span<const std::uint8_t> stream);
void ApplyFormObject(TForm& form, const FormObject& root);

// Builds a form from the description embedded for its class.
void LoadFormDescription(TForm& form);

// Where the build puts the stored description of a form class.
std::string FormResourcePath(const char* className);

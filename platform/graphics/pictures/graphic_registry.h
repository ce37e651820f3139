// SPDX-License-Identifier: MIT
// The picture kinds a stored picture value may name. Each kind is known by
// its class name and by the file extensions it reads; the class name alone
// decides when a picture value is read, letter case included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/pictures/graphic.h"

struct PictureFileFormat {
  std::string extension;
  std::string description;
  std::string className;
  GraphicFactory factory = nullptr;
};

// Adds or replaces the format of that extension.
void RegisterFileFormat(std::string_view extension, std::string_view description,
                        std::string_view className, GraphicFactory factory);
// Removes every format of the class.
void UnregisterGraphicClass(std::string_view className);

// nullptr when no registered format has a class of exactly that name.
GraphicFactory FindGraphicClass(std::string_view className);

// In the order registered.
const std::vector<PictureFileFormat>& RegisteredFileFormats();

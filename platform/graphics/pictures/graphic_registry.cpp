// SPDX-License-Identifier: MIT
#include "platform/graphics/pictures/graphic_registry.h"

#include <algorithm>

namespace {

// A function-local static, built on first use, so registering from another static initialiser does
// not depend on initialisation order.
std::vector<PictureFileFormat>& Formats() {
  static std::vector<PictureFileFormat> formats;
  return formats;
}

}  // namespace

void RegisterFileFormat(std::string_view extension, std::string_view description,
                        std::string_view className, GraphicFactory factory) {
  PictureFileFormat format{std::string(extension), std::string(description), std::string(className),
                           factory};
  auto& formats = Formats();
  // Extensions compare exactly, letter case included; a match is overwritten in place and keeps
  // its position in the registration order.
  const auto same = std::find_if(formats.begin(), formats.end(),
                                 [&](const auto& f) { return f.extension == extension; });
  if (same != formats.end()) {
    *same = std::move(format);
  } else {
    formats.push_back(std::move(format));
  }
}

void UnregisterGraphicClass(std::string_view className) {
  // Class names match exactly; when none matches, the list stays as it is.
  std::erase_if(Formats(), [&](const auto& f) { return f.className == className; });
}

GraphicFactory FindGraphicClass(std::string_view className) {
  // Several extensions may share one class; the first in registration order gives the factory.
  for (const PictureFileFormat& format : Formats()) {
    if (format.className == className) return format.factory;
  }
  return nullptr;
}

const std::vector<PictureFileFormat>& RegisteredFileFormats() { return Formats(); }

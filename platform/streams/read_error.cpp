// SPDX-License-Identifier: MIT
#include "platform/streams/read_error.h"

#include "platform/core/exceptions.h"

// Given "Form1", an empty path and "x", this gives "Error reading Form1: x", with no dot.
std::string FormatReadError(std::string_view objectName, std::string_view propertyPath,
                            std::string_view innerMessage) {
  std::string text = "Error reading ";
  text += objectName;
  if (!propertyPath.empty()) {
    text += '.';
    text += propertyPath;
  }
  text += ": ";
  text += innerMessage;
  return text;
}

// Goes through FormatReadError, so thrown and formatted messages share one wording.
void ThrowPropertyReadError(const std::string& objectName, const std::string& propertyPath,
                            const std::string& innerMessage) {
  throw EReadError(FormatReadError(objectName, propertyPath, innerMessage));
}

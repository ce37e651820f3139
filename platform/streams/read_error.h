// SPDX-License-Identifier: MIT
// The wording of errors found while a window description is read. The stream
// reader and the component loader that applies the properties both raise
// their errors through here, so a damaged description reads the same to the
// user wherever the damage was noticed.
#pragma once

#include <string>
#include <string_view>

// The inner message for data that ends before the value being read does.
inline constexpr std::string_view kStreamReadError = "Stream read error";
// The whole message for data that is not an object stream of ours at all.
inline constexpr std::string_view kInvalidStreamFormat = "Invalid stream format";

// "Error reading Form1.Caption: Stream read error". Without a property path
// the dot goes too: "Error reading Form1: ...".
std::string FormatReadError(std::string_view objectName, std::string_view propertyPath,
                            std::string_view innerMessage);

// Raises EReadError with the text of FormatReadError.
[[noreturn]] void ThrowPropertyReadError(const std::string& objectName,
                                         const std::string& propertyPath,
                                         const std::string& innerMessage);

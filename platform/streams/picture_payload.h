// SPDX-License-Identifier: MIT
// Building a stored picture value. The payload is what a Picture.Data
// property carries: the picture class name, then that class's own data.
//
//   u8 L (0..63), L bytes of class name, then, for L > 0,
//   i32 M, M bytes of the picture file
//
// An empty class name stands for no picture and is followed by nothing. Every
// picture class we store (TJPEGImage) keeps its data as one counted block, so
// the block is written the same way whatever the name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxPictureClassNameLength = 63;

// Throws EStreamError for a class name that is not an identifier of at most
// 63 characters, for data given with an empty class name, and for a payload
// too long for its length fields.
std::vector<std::uint8_t> MakePicturePayload(std::string_view className,
                                             std::span<const std::uint8_t> data);

// SPDX-License-Identifier: MIT
// Encodes a Canvas as a Windows .ico file holding one 32 x 32 image at 4 bits
// per pixel with the classic 16-colour palette and a 1-bit AND mask.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/iconmaker/canvas.h"

namespace iconmaker {

// Sizes of the parts of the file, fixed by the one image format we write.
namespace ico_layout {
inline constexpr std::uint32_t kDirectorySize = 6;
inline constexpr std::uint32_t kEntrySize = 16;
inline constexpr std::uint32_t kInfoHeaderSize = 40;
inline constexpr std::uint32_t kPaletteBytes = 16 * 4;
// Rows are padded to whole 32-bit words: 32 pixels of 4 bits need 16 bytes,
// 32 pixels of 1 bit need 4 bytes.
inline constexpr std::uint32_t kXorRowBytes = 16;
inline constexpr std::uint32_t kAndRowBytes = 4;
inline constexpr std::uint32_t kXorBytes = kXorRowBytes * kIconSize;
inline constexpr std::uint32_t kAndBytes = kAndRowBytes * kIconSize;
inline constexpr std::uint32_t kImageOffset = kDirectorySize + kEntrySize;
inline constexpr std::uint32_t kImageBytes =
    kInfoHeaderSize + kPaletteBytes + kXorBytes + kAndBytes;
inline constexpr std::uint32_t kFileBytes = kImageOffset + kImageBytes;
}  // namespace ico_layout

// The complete file contents. The result depends only on the canvas, so the
// same picture always gives the same bytes.
[[nodiscard]] std::vector<std::uint8_t> EncodeIco(const Canvas& canvas);

}  // namespace iconmaker

// SPDX-License-Identifier: MIT
#include "tools/iconmaker/png_writer.h"

#include <zlib.h>

#include <array>
#include <stdexcept>
#include <string_view>

namespace iconmaker {
namespace {

// Most significant byte first, as PNG stores every integer: 0x0000000D becomes 00 00 00 0D.
void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
  }
}

// A chunk is its length, its type, its data, and a CRC over type and data.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type,
              const std::vector<std::uint8_t>& data) {
  // The length counts the data only, not the type or the CRC, so IEND's is 0.
  PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeStart = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The CRC runs over the bytes appended since typeStart, that is the type and data but not the
  // length; crc32(0, Z_NULL, 0) yields zlib's starting value.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + typeStart,
                          static_cast<uInt>(out.size() - typeStart));
  PutBigEndian32(out, static_cast<std::uint32_t>(crc));
}

// IHDR's 13 data bytes; width and height are both image.size, as the picture is square.
std::vector<std::uint8_t> header(const RgbaImage& image) {
  std::vector<std::uint8_t> data;
  PutBigEndian32(data, static_cast<std::uint32_t>(image.size));
  PutBigEndian32(data, static_cast<std::uint32_t>(image.size));
  data.push_back(8);  // bits per channel
  data.push_back(6);  // colour type: RGB with alpha
  data.push_back(0);  // compression: deflate
  data.push_back(0);  // filtering: the standard set
  data.push_back(0);  // no interlacing
  return data;
}

// Each row gets a leading filter byte, so for a 16-pixel image raw holds 16 * (64 + 1) = 1040
// bytes; compress2 wraps the deflate data in the zlib header and checksum that IDAT expects.
std::vector<std::uint8_t> compressedRows(const RgbaImage& image) {
  const std::size_t rowBytes = static_cast<std::size_t>(image.size) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.size));
  for (int y = 0; y < image.size; ++y) {
    raw.push_back(0);  // filter: none
    const std::uint8_t* row = image.Pixel(0, y);
    raw.insert(raw.end(), row, row + rowBytes);
  }
  // compressBound gives a worst-case size, and compress2 rewrites length to the bytes it actually
  // used, which the resize then keeps.
  uLongf length = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(length);
  if (compress2(packed.data(), &length, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not compress the icon");
  }
  packed.resize(length);
  return packed;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
  static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P',  'N',  'G',
                                                          '\r', '\n', 0x1A, '\n'};
  // Signature, then IHDR, one IDAT and IEND, in the order PNG requires.
  std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
  PutChunk(out, "IHDR", header(image));
  PutChunk(out, "IDAT", compressedRows(image));
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace iconmaker

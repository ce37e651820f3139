// SPDX-License-Identifier: MIT
#include "tools/iconmaker/ico_writer.h"

namespace iconmaker {
namespace {

class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void u8(std::uint8_t value) { out_.push_back(value); }
  void u16(std::uint16_t value) {
    u8(static_cast<std::uint8_t>(value & 0xFFu));
    u8(static_cast<std::uint8_t>(value >> 8));
  }
  void u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value & 0xFFFFu));
    u16(static_cast<std::uint16_t>(value >> 16));
  }

 private:
  std::vector<std::uint8_t>& out_;
};

void WriteDirectory(LittleEndianWriter& w) {
  w.u16(0);  // reserved
  w.u16(1);  // resource type: icon
  w.u16(1);  // one image
}

void WriteEntry(LittleEndianWriter& w) {
  w.u8(kIconSize);
  w.u8(kIconSize);
  w.u8(16);  // colours in the palette
  w.u8(0);   // reserved
  w.u16(1);  // planes
  w.u16(4);  // bits per pixel
  w.u32(ico_layout::kImageBytes);
  w.u32(ico_layout::kImageOffset);
}

void WriteInfoHeader(LittleEndianWriter& w) {
  w.u32(ico_layout::kInfoHeaderSize);
  w.u32(kIconSize);
  // An icon image stacks the colour bitmap and the mask, so the header
  // counts both heights.
  w.u32(2 * kIconSize);
  w.u16(1);  // planes
  w.u16(4);  // bits per pixel
  w.u32(0);  // no compression
  w.u32(ico_layout::kXorBytes + ico_layout::kAndBytes);
  w.u32(0);  // horizontal resolution, unused by icons
  w.u32(0);  // vertical resolution, unused by icons
  w.u32(0);  // colours used: 0 means all 16 a 4-bit bitmap can address
  w.u32(0);  // important colours: all
}

void WritePalette(LittleEndianWriter& w) {
  for (const Rgb& c : kPalette) {
    w.u8(c.blue);
    w.u8(c.green);
    w.u8(c.red);
    w.u8(0);
  }
}

// Bitmaps are stored bottom row first.
int StoredRowToY(int row) { return kIconSize - 1 - row; }

void WriteXorBitmap(LittleEndianWriter& w, const Canvas& canvas) {
  for (int row = 0; row < kIconSize; ++row) {
    const int y = StoredRowToY(row);
    for (int x = 0; x < kIconSize; x += 2) {
      // Transparent pixels carry black: the screen is ANDed with the
      // mask and then XORed with this bitmap, so black leaves it as is.
      const auto index = [&](int px) {
        return static_cast<unsigned>(canvas.At(px, y).value_or(Colour::Black));
      };
      // The left pixel of a pair sits in the high nibble.
      w.u8(static_cast<std::uint8_t>((index(x) << 4) | index(x + 1)));
    }
  }
}

void WriteAndMask(LittleEndianWriter& w, const Canvas& canvas) {
  for (int row = 0; row < kIconSize; ++row) {
    const int y = StoredRowToY(row);
    for (int x = 0; x < kIconSize; x += 8) {
      unsigned bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        // Set bit means transparent; the leftmost pixel is the top bit.
        if (!canvas.At(x + bit, y)) {
          bits |= 0x80u >> bit;
        }
      }
      w.u8(static_cast<std::uint8_t>(bits));
    }
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeIco(const Canvas& canvas) {
  std::vector<std::uint8_t> out;
  out.reserve(ico_layout::kFileBytes);
  LittleEndianWriter w(out);
  WriteDirectory(w);
  WriteEntry(w);
  WriteInfoHeader(w);
  WritePalette(w);
  WriteXorBitmap(w, canvas);
  WriteAndMask(w, canvas);
  return out;
}

}  // namespace iconmaker

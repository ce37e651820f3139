// SPDX-License-Identifier: MIT
#include "tests/pictures/jpeg_markers.h"

#include <fstream>
#include <iterator>

namespace picturetest {

namespace {

// The marker bytes named here are the ones the walk itself has to tell apart: start and end of
// image, and start of scan.
constexpr std::uint8_t kSoi = 0xD8;
constexpr std::uint8_t kEoi = 0xD9;
constexpr std::uint8_t kSos = 0xDA;

// Markers that have no length field after them: SOI, EOI, the eight restart markers D0 to D7, and
// 01.
bool standalone(std::uint8_t m) {
  return m == kSoi || m == kEoi || (m >= 0xD0 && m <= 0xD7) || m == 0x01;
}

// From inside entropy-coded data to the next marker that is not a restart.
std::size_t skipEntropyData(std::span<const std::uint8_t> s, std::size_t i) {
  while (i + 1 < s.size()) {
    // Inside a scan, FF 00 is a stuffed data byte and FF D0 to D7 is a restart, so neither one
    // ends the data; any other FF pair is the next real marker.
    if (s[i] == 0xFF && s[i + 1] != 0x00 && !(s[i + 1] >= 0xD0 && s[i + 1] <= 0xD7)) {
      return i;
    }
    ++i;
  }
  return s.size();
}

}  // namespace

std::optional<std::vector<Segment>> walkMarkers(std::span<const std::uint8_t> s) {
  std::vector<Segment> segments;
  std::size_t i = 0;
  while (i + 1 < s.size()) {
    if (s[i] != 0xFF) {
      return std::nullopt;
    }
    const std::uint8_t marker = s[i + 1];
    i += 2;
    // Stepping back one byte makes the second FF the first byte of the next pair, so FF FF D9 is
    // read as EOI.
    if (marker == 0xFF) {  // fill byte before a marker
      --i;
      continue;
    }
    if (standalone(marker)) {
      segments.push_back({marker, {}});
      if (marker == kEoi) {
        return segments;
      }
      continue;
    }
    if (i + 2 > s.size()) {
      return std::nullopt;
    }
    // The big-endian length counts its own two bytes: FF DB 00 43 gives a length of 67 and a body
    // of 65 bytes.
    const std::size_t length = (std::size_t{s[i]} << 8) | s[i + 1];
    if (length < 2 || i + length > s.size()) {
      return std::nullopt;
    }
    segments.push_back({marker, s.subspan(i + 2, length - 2)});
    i += length;
    // Scan data has no length of its own, so the walk searches for the marker that ends it.
    if (marker == kSos) {
      i = skipEntropyData(s, i);
    }
  }
  return std::nullopt;  // no end-of-image marker
}

std::vector<std::uint8_t> readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace picturetest

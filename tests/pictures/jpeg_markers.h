// SPDX-License-Identifier: MIT
// A small walker over the markers of a JPEG stream, independent of libjpeg,
// so the tests see the coding as any reader of the file would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace picturetest {

struct Segment {
  std::uint8_t marker = 0;             // the byte after FF: D8 for SOI, C0 for SOF0, ...
  std::span<const std::uint8_t> body;  // after the two length bytes; empty for SOI, EOI, RSTn
};

// The markers in stream order, entropy-coded data skipped (stuffed FF 00 bytes
// and restart markers inside it are not segments). nullopt if the stream is
// cut short or a length runs past its end.
[[nodiscard]] std::optional<std::vector<Segment>> walkMarkers(std::span<const std::uint8_t> stream);

[[nodiscard]] std::vector<std::uint8_t> readFile(const char* path);

}  // namespace picturetest

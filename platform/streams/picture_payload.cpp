// SPDX-License-Identifier: MIT
#include "platform/streams/picture_payload.h"

#include <limits>
#include <string>

#include "platform/core/exceptions.h"
#include "platform/streams/form_names.h"

// Bytes go out in the header's order: the name-length byte, the name, a little-endian count, then
// the data.
std::vector<std::uint8_t> MakePicturePayload(std::string_view className,
                                             std::span<const std::uint8_t> data) {
  if (className.empty()) {
    if (!data.empty()) throw EStreamError("A picture without a class name cannot carry data");
    // A single zero byte, the name length alone, with no count or data after it.
    return {0};
  }
  // The length test is checked first; the cap of 63 also keeps the length within the single
  // leading byte.
  if (className.size() > kMaxPictureClassNameLength || !IsFormIdentifier(className)) {
    throw EStreamError("Picture class name \"" + std::string(className) +
                       "\" must be an identifier of at most " +
                       std::to_string(kMaxPictureClassNameLength) + " characters");
  }
  // The whole payload travels behind an i32 length of its own, so it must fit
  // there too, not only the file's block.
  constexpr std::size_t kLimit = std::numeric_limits<std::int32_t>::max();
  // The length byte, the name and the four-byte count; a 10-character name gives 15.
  const std::size_t overhead = 1 + className.size() + 4;
  // Subtracted rather than added so the test cannot wrap; the cap on the name keeps kLimit -
  // overhead positive.
  if (data.size() > kLimit - overhead) {
    throw EStreamError("Picture of " + std::to_string(data.size()) + " bytes is too large");
  }

  std::vector<std::uint8_t> payload;
  payload.reserve(overhead + data.size());
  payload.push_back(static_cast<std::uint8_t>(className.size()));
  payload.insert(payload.end(), className.begin(), className.end());
  // This cannot truncate, since the size was just held at or below 2^31 - 1 minus overhead.
  const auto length = static_cast<std::uint32_t>(data.size());
  // Low byte first: a count of 300 is written 2C 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) {
    payload.push_back(static_cast<std::uint8_t>(length >> shift));
  }
  payload.insert(payload.end(), data.begin(), data.end());
  return payload;
}

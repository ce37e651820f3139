// SPDX-License-Identifier: MIT
// PictureDataReader: a cursor over the payload of a stored picture value
// (the class name, then the picture kind's own data). Each read that would
// run past the end of the payload is refused with "Stream read error", so a
// damaged value reads the same whichever field the damage falls in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr const char* kOutOfMemoryExpandingStream =
    "Out of memory while expanding memory stream";

class PictureDataReader {
 public:
  explicit PictureDataReader(std::span<const std::uint8_t> payload) : payload_(payload) {}

  // The length byte and the class name; a length above 63 is refused as
  // damage, since no writer produces one.
  std::string ReadClassName();
  // A little-endian signed 32-bit integer.
  std::int32_t ReadInt32();
  // A block of `length` bytes copied into memory of its own. The memory is
  // reserved before anything is copied, as for a stream growing to that
  // size: a length nobody can reserve is out of memory, a payload that holds
  // fewer bytes is a read error. A negative length is refused.
  std::vector<std::uint8_t> ReadBlock(std::int32_t length);

  std::size_t Remaining() const { return payload_.size() - position_; }

  // Test seam: reservations above `bytes` fail as if memory had run out.
  // The default lets any length a 32-bit field can hold through.
  static void SetReservationLimit(std::size_t bytes);
  static std::size_t DefaultReservationLimit();

 private:
  void Need(std::size_t count) const;

  std::span<const std::uint8_t> payload_;
  std::size_t position_ = 0;
};

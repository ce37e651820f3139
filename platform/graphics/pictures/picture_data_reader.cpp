// SPDX-License-Identifier: MIT
#include "platform/graphics/pictures/picture_data_reader.h"

#include <limits>
#include <new>

#include "platform/core/exceptions.h"
#include "platform/streams/picture_payload.h"
#include "platform/streams/read_error.h"

namespace {

std::size_t reservationLimit = PictureDataReader::DefaultReservationLimit();

}  // namespace

std::size_t PictureDataReader::DefaultReservationLimit() {
  return std::numeric_limits<std::int32_t>::max();
}

void PictureDataReader::SetReservationLimit(std::size_t bytes) { reservationLimit = bytes; }

void PictureDataReader::Need(std::size_t count) const {
  if (count > Remaining()) throw EReadError(std::string(kStreamReadError));
}

std::string PictureDataReader::ReadClassName() {
  Need(1);
  const std::size_t length = payload_[position_];
  if (length > kMaxPictureClassNameLength) throw EReadError(std::string(kStreamReadError));
  Need(1 + length);
  std::string name(reinterpret_cast<const char*>(payload_.data() + position_ + 1), length);
  position_ += 1 + length;
  return name;
}

std::int32_t PictureDataReader::ReadInt32() {
  Need(4);
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= std::uint32_t{payload_[position_ + i]} << (8 * i);
  position_ += 4;
  return static_cast<std::int32_t>(value);
}

std::vector<std::uint8_t> PictureDataReader::ReadBlock(std::int32_t length) {
  if (length < 0) throw EReadError("Invalid length " + std::to_string(length));
  const auto size = static_cast<std::size_t>(length);
  if (size > reservationLimit) throw EOutOfMemory(kOutOfMemoryExpandingStream);
  std::vector<std::uint8_t> block;
  try {
    block.reserve(size);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(kOutOfMemoryExpandingStream);
  }
  Need(size);
  const auto* from = payload_.data() + position_;
  block.assign(from, from + size);
  position_ += size;
  return block;
}

// SPDX-License-Identifier: MIT
// Where the draw of a pair gets its seed. The pair depends on nothing but this
// reading, so tests pass their own clock to get a known pair.
#pragma once

#include <cstdint>

class SeedClock {
 public:
  virtual ~SeedClock() = default;
  virtual std::uint32_t Read() const = 0;
};

// The real clock: the low 32 bits of a nanosecond counter, which differ between
// any two clicks; a millisecond count stands in if the counter cannot be read.
const SeedClock& SystemSeedClock();

// SPDX-License-Identifier: MIT
// A clock that always reads the same value, so a test knows the pair it gets.
#pragma once

#include <cstdint>

#include "quiz/seed_clock.h"

class FixedSeedClock final : public SeedClock {
 public:
  explicit FixedSeedClock(std::uint32_t reading) : reading_(reading) {}
  std::uint32_t Read() const override { return reading_; }
  void Set(std::uint32_t reading) { reading_ = reading; }

 private:
  std::uint32_t reading_;
};

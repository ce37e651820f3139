// SPDX-License-Identifier: MIT
#include "quiz/seed_clock.h"

#include <time.h>

#include <chrono>

namespace {

class MonotonicSeedClock final : public SeedClock {
 public:
  std::uint32_t Read() const override {
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC, &now) == 0) {
      const auto nanoseconds = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u +
                               static_cast<std::uint64_t>(now.tv_nsec);
      return static_cast<std::uint32_t>(nanoseconds);
    }
    // Coarser, so two draws within one millisecond repeat the pair; that is
    // acceptable for a click-driven drill and only happens if the counter is gone.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(milliseconds.count());
  }
};

}  // namespace

const SeedClock& SystemSeedClock() {
  static const MonotonicSeedClock clock;
  return clock;
}

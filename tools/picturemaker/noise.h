// SPDX-License-Identifier: MIT
// Deterministic randomness for the painters: a fixed-seed generator and
// smooth lattice noise, all in integers so every machine draws the same.
#pragma once

#include <cstdint>

namespace picturemaker {

// Noise values are fractions in 65536ths.
inline constexpr int kOne = 65536;

// A 32-bit hash of a lattice point; the seed picks an independent field.
[[nodiscard]] std::uint32_t latticeHash(int x, int y, std::uint32_t seed);

// Smoothly interpolated noise in [0, kOne) with lattice cells of cellX by cellY
// units; cells wider than high give streaks, as in clouds and waves.
[[nodiscard]] int valueNoise(int x, int y, int cellX, int cellY, std::uint32_t seed);

// Several octaves of valueNoise, each half the cell size and half the weight of
// the one before; the result is again in [0, kOne).
[[nodiscard]] int fractalNoise(int x, int y, int cellX, int cellY, int octaves, std::uint32_t seed);

// A small generator (xorshift32) for grain and scattered details.
class Prng {
 public:
  explicit Prng(std::uint32_t seed) : state_(seed == 0 ? 1U : seed) {}

  std::uint32_t next();
  // A value in [0, bound); bound must be positive.
  int below(int bound);
  // A value in [-spread, spread], roughly triangular, like sensor noise.
  int jitter(int spread);

 private:
  std::uint32_t state_;
};

}  // namespace picturemaker

// SPDX-License-Identifier: MIT
#include "tools/picturemaker/noise.h"

#include <cstdint>

namespace picturemaker {

namespace {

// Rounds towards negative infinity, so negative coordinates fall in the cell to their left:
// floorDiv(-1, 4) gives -1 where -1 / 4 gives 0.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Position inside a cell as a fraction, eased so the noise has no creases.
int eased(int offset, int cell) {
  // The position becomes a fraction t in kOne units, then 3t² − 2t³, which has zero slope at both
  // cell edges; offset 2 of a cell of 4 gives t = 32768 and stays 32768.
  const std::int64_t t = static_cast<std::int64_t>(offset) * kOne / cell;
  return static_cast<int>(t * t / kOne * (3 * kOne - 2 * t) / kOne);
}

int lerp(int a, int b, int t) {
  return a + static_cast<int>(static_cast<std::int64_t>(b - a) * t / kOne);
}

// The top 16 bits of the hash give a corner value in [0, kOne).
int latticeValue(int x, int y, std::uint32_t seed) {
  return static_cast<int>(latticeHash(x, y, seed) >> 16);
}

}  // namespace

std::uint32_t latticeHash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9U;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6BU;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35U;
  h ^= h >> 16;
  h *= 0x7FEB352DU;
  h ^= h >> 15;
  h *= 0x846CA68BU;
  h ^= h >> 16;
  return h;
}

// Bilinear blend of the four surrounding corner values, weighted by the eased position inside the
// cell.
int valueNoise(int x, int y, int cellX, int cellY, std::uint32_t seed) {
  const int cx = floorDiv(x, cellX);
  const int cy = floorDiv(y, cellY);
  const int tx = eased(x - cx * cellX, cellX);
  const int ty = eased(y - cy * cellY, cellY);
  const int top = lerp(latticeValue(cx, cy, seed), latticeValue(cx + 1, cy, seed), tx);
  const int bottom = lerp(latticeValue(cx, cy + 1, seed), latticeValue(cx + 1, cy + 1, seed), tx);
  return lerp(top, bottom, ty);
}

int fractalNoise(int x, int y, int cellX, int cellY, int octaves, std::uint32_t seed) {
  std::int64_t sum = 0;
  std::int64_t total = 0;
  int weight = 256;
  // Stops early once a halved cell reaches zero: with cellY 1, only the first octave runs. Weights
  // go 256, 128, 64 and so on.
  for (int i = 0; i < octaves && cellX > 0 && cellY > 0; ++i) {
    sum += static_cast<std::int64_t>(
               valueNoise(x, y, cellX, cellY, seed + static_cast<std::uint32_t>(i))) *
           weight;
    total += weight;
    weight /= 2;
    cellX /= 2;
    cellY /= 2;
  }
  // With no octaves run, the result is 0 rather than a division by zero.
  return total == 0 ? 0 : static_cast<int>(sum / total);
}

// Xorshift with shifts 13, 17 and 5 maps a nonzero state to a nonzero state, and the constructor
// never stores zero.
std::uint32_t Prng::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

int Prng::below(int bound) { return static_cast<int>(next() % static_cast<std::uint32_t>(bound)); }

// Two draws in [0, spread] added, minus spread: for spread 6 the result lies in [-6, 6], most
// often near 0.
int Prng::jitter(int spread) { return below(spread + 1) + below(spread + 1) - spread; }

}  // namespace picturemaker

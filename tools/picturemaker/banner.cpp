// SPDX-License-Identifier: MIT
#include "tools/picturemaker/banner.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "tools/picturemaker/noise.h"
#include "tools/picturemaker/pixel_font.h"

namespace picturemaker {

namespace {

constexpr Rgb kGroundTop{0, 78, 236};
constexpr Rgb kGroundBottom{0, 34, 176};
constexpr Rgb kRulerGround{0, 52, 150};
constexpr Rgb kGold{255, 206, 48};
constexpr Rgb kGoldEdge{214, 120, 10};
constexpr Rgb kShadow{0, 14, 70};
constexpr Rgb kFactorInk{255, 255, 255};
constexpr Rgb kSignInk{255, 214, 40};
constexpr Rgb kProductInk{255, 150, 36};

constexpr int kCell = 4;                               // pixels per font cell
constexpr int kAdvance = (kGlyphColumns + 1) * kCell;  // glyph plus a gap
constexpr int kTextTop = 18;
// The stars' full width in pixels; they are painted with half of it as radius.
constexpr int kStarSize = 34;

void paintGround(RgbImage& image) {
  Prng sparkle(772);
  for (int y = 0; y < kBannerHeight; ++y) {
    for (int x = 0; x < kBannerWidth; ++x) {
      // Visible rows go from kGroundTop at row 0 toward kGroundBottom by the weight y * 256 /
      // kBannerVisibleRows; rows below them get the flat ruler ground.
      Rgb c = y < kBannerVisibleRows ? mix(kGroundTop, kGroundBottom, y * 256 / kBannerVisibleRows)
                                     : kRulerGround;
      // A faint diagonal sheen, as on printed card.
      const int sheen = ((x + 2 * y) / 24) % 2 == 0 ? 6 : 0;
      // Bands 24 units wide along x + 2y alternate: on row 0, x from 0 to 23 gains 6 in green and
      // blue, x from 24 to 47 gains nothing.
      c = add(c, {0, sheen, sheen});
      image.set(x, y, c);
    }
  }
  for (int i = 0; i < 160; ++i) {
    const int x = sparkle.below(kBannerWidth);
    const int y = 6 + sparkle.below(kBannerVisibleRows - 12);
    image.blend(x, y, {170, 210, 255}, 90 + sparkle.below(100));
  }
}

// Gold rules framing the visible part, with diamond ends.
void paintFrame(RgbImage& image) {
  // Two rules, each two pixels thick with the edge colour below the gold: one near the top and one
  // near the bottom of the visible part.
  for (const int row : {4, kBannerVisibleRows - 7}) {
    for (int x = 14; x < kBannerWidth - 14; ++x) {
      image.set(x, row, kGold);
      image.set(x, row + 1, kGoldEdge);
    }
    // Diamonds nine rows tall at x = 10 and kBannerWidth - 11; on the rule's row they span 6 to
    // 14, meeting the rule's ends exactly.
    for (const int end : {10, kBannerWidth - 11}) {
      for (int d = -4; d <= 4; ++d) {
        const int half = 4 - std::abs(d);
        for (int k = -half; k <= half; ++k) {
          image.set(end + k, row + d, std::abs(k) == half ? kGoldEdge : kGold);
        }
      }
    }
  }
}

// Cells outside the glyph count as blank, so the bevel treats the glyph's border as an outer edge.
bool inked(const Glyph& glyph, int row, int col) {
  return row >= 0 && col >= 0 && row < kGlyphRows && col < kGlyphColumns && glyph[row][col] == '#';
}

// Ink with a bevel on the glyph's outer edges only, so strokes read as solid
// bars rather than tiles, and a drop shadow below and to the right.
void paintGlyph(RgbImage& image, int left, int top, char c, Rgb ink) {
  const Glyph& glyph = glyphFor(c);
  const Rgb light = mix(ink, {255, 255, 255}, 110);
  const Rgb dark = scale(ink, 190);
  // The shadow pass paints every inked cell 2 pixels right and down; the ink pass then covers it
  // where they overlap, leaving only the offset fringe visible.
  for (int pass = 0; pass < 2; ++pass) {
    const int offset = pass == 0 ? 2 : 0;  // shadow first, then the ink
    for (int row = 0; row < kGlyphRows; ++row) {
      for (int col = 0; col < kGlyphColumns; ++col) {
        if (!inked(glyph, row, col)) {
          continue;
        }
        for (int dy = 0; dy < kCell; ++dy) {
          for (int dx = 0; dx < kCell; ++dx) {
            Rgb paint = kShadow;
            if (pass == 1) {
              const bool topEdge = dy == 0 && !inked(glyph, row - 1, col);
              const bool leftEdge = dx == 0 && !inked(glyph, row, col - 1);
              const bool bottomEdge = dy == kCell - 1 && !inked(glyph, row + 1, col);
              const bool rightEdge = dx == kCell - 1 && !inked(glyph, row, col + 1);
              // Top and left outer edges get the light tone, bottom and right the dark; at a
              // top-right corner light wins. Sides touching another inked cell stay plain ink.
              paint = topEdge || leftEdge ? light : bottomEdge || rightEdge ? dark : ink;
            }
            image.set(left + col * kCell + dx + offset, top + row * kCell + dy + offset, paint);
          }
        }
      }
    }
  }
}

int textWidth(std::string_view text) { return static_cast<int>(text.size()) * kAdvance - kCell; }

void paintSum(RgbImage& image, int left, std::string_view text) {
  bool afterEquals = false;
  for (const char c : text) {
    const bool sign = c == 'x' || c == '=';
    // Once '=' is seen every later digit takes the product ink; the signs keep kSignInk, since
    // `sign` is tested first.
    afterEquals = afterEquals || c == '=';
    const Rgb ink = sign ? kSignInk : afterEquals ? kProductInk : kFactorInk;
    paintGlyph(image, left, kTextTop, c, ink);
    left += kAdvance;
  }
}

// Five-pointed star, outer radius 1000, inner 400, point up.
constexpr std::array<std::array<int, 2>, 10> kStar = {{{0, -1000},
                                                       {235, -324},
                                                       {951, -309},
                                                       {380, 124},
                                                       {588, 809},
                                                       {0, 400},
                                                       {-588, 809},
                                                       {-380, 124},
                                                       {-951, -309},
                                                       {-235, -324}}};

bool insideStar(long long px, long long py) {
  bool inside = false;
  // j trails i, starting at the last vertex, so each edge is tested once; an edge counts only when
  // one end is above py and the other is not, which skips horizontal ones.
  for (std::size_t i = 0, j = kStar.size() - 1; i < kStar.size(); j = i++) {
    const long long xi = kStar[i][0], yi = kStar[i][1], xj = kStar[j][0], yj = kStar[j][1];
    if ((yi > py) == (yj > py)) {
      continue;
    }
    // Is the edge's crossing of row py to the right of px? Compared
    // without division, minding the sign of the edge's height.
    const long long lhs = (px - xi) * (yj - yi);
    const long long rhs = (xj - xi) * (py - yi);
    if (yj > yi ? lhs < rhs : lhs > rhs) {
      inside = !inside;
    }
  }
  return inside;
}

// Coverage by 4 x 4 samples per pixel gives the star smooth edges.
void paintStar(RgbImage& image, int cx, int cy, int radius) {
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      int hits = 0;
      int core = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          // Maps the sample into star units with the radius as 1000: for radius 17 and x - cx =
          // 17, sx = 0 gives 68 * 1000 / 68 = 1000.
          const long long px = ((x - cx) * 4 + sx) * 1000LL / (radius * 4);
          const long long py = ((y - cy) * 4 + sy) * 1000LL / (radius * 4);
          hits += insideStar(px, py) ? 1 : 0;
          // Scaling the point by 10/7 tests a star 0.7 times the size, so core counts samples in
          // its middle; the mix weight core * 16 runs from 0 at the rim to 256 when all 16 fall
          // there.
          core += insideStar(px * 10 / 7, py * 10 / 7) ? 1 : 0;
        }
      }
      if (hits > 0) {
        // Rows are walked top-down, so the shadow at (x + 2, y + 2) lands on a pixel visited
        // later, whose own star paint then goes over it.
        image.blend(x + 2, y + 2, kShadow, hits * 10);
        const Rgb c = mix(kGoldEdge, kGold, core * 16);
        image.blend(x, y, c, hits * 16);
      }
    }
  }
}

void paintRuler(RgbImage& image) {
  const int top = kBannerVisibleRows + 2;
  for (int x = 6; x < kBannerWidth; x += 5) {
    // Ticks every 5 pixels from x = 6: x = 56 gives 14, x = 16 gives 8, x = 11 gives 4.
    const int length = (x - 6) % 50 == 0 ? 14 : (x - 6) % 10 == 0 ? 8 : 4;
    for (int y = top; y < top + length; ++y) {
      image.set(x, y, {220, 232, 255});
    }
  }
}

}  // namespace

RgbImage drawBanner() {
  RgbImage image(kBannerWidth, kBannerHeight);
  paintGround(image);
  paintRuler(image);
  paintFrame(image);

  constexpr std::array<std::string_view, 3> kSums = {"2x3=6", "7x8=56", "9x9=81"};
  int used = 4 * kStarSize;
  for (const std::string_view sum : kSums) {
    used += textWidth(sum);
  }
  // Four stars and three sums alternate, leaving eight gaps: one at each end and six between;
  // integer division leaves up to 7 spare pixels at the right.
  const int gap = (kBannerWidth - used) / 8;
  const int starY = kTextTop + kGlyphRows * kCell / 2;
  int x = gap;
  // Runs kSums.size() + 1 times: a star each time, and a sum after all but the last.
  for (std::size_t i = 0; i <= kSums.size(); ++i) {
    paintStar(image, x + kStarSize / 2, starY, kStarSize / 2);
    x += kStarSize + gap;
    if (i < kSums.size()) {
      paintSum(image, x, kSums[i]);
      x += textWidth(kSums[i]) + gap;
    }
  }
  return image;
}

}  // namespace picturemaker

// SPDX-License-Identifier: MIT
// picturemaker: draws the window's two pictures and writes them as JPEG files.
// Usage: picturemaker <background.jpg> <banner.jpg>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "tools/picturemaker/banner.h"
#include "tools/picturemaker/jpeg_writer.h"
#include "tools/picturemaker/seashore.h"

namespace {

bool writeFile(const char* path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "picturemaker: cannot write " << path << '\n';
    // Leave no half-written picture behind for the build to pick up.
    std::remove(path);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace picturemaker;
  if (argc != 3) {
    std::cerr << "usage: picturemaker <background.jpg> <banner.jpg>\n";
    return 2;
  }
  try {
    // Fine quantisation for the photograph: its grain and wavelets are what
    // make it look taken by a camera, and coarse steps would smear them.
    const auto background = encodeJpeg(drawSeashore(), {JpegMode::BaselineWithRestarts, 98, 100},
                                       "Dorvelik background, drawn by tools/picturemaker");
    const auto banner = encodeJpeg(drawBanner(), {JpegMode::Progressive, 90, 0},
                                   "Dorvelik banner, drawn by tools/picturemaker");
    return writeFile(argv[1], background) && writeFile(argv[2], banner) ? 0 : 1;
  } catch (const JpegError& e) {
    std::cerr << "picturemaker: " << e.what() << '\n';
    return 1;
  }
}

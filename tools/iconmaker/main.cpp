// SPDX-License-Identifier: MIT
// iconmaker: draws the application icon and writes it as an .ico file and,
// given a folder, as PNG files at the icon theme's sizes (<size>.png).
// Usage: iconmaker <output.ico> [<png folder>]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/iconmaker/board_picture.h"
#include "tools/iconmaker/full_colour_icon.h"
#include "tools/iconmaker/ico_writer.h"
#include "tools/iconmaker/png_writer.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "iconmaker: cannot write " << path << '\n';
    // Leave no half-written icon behind for the build to pick up.
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: iconmaker <output.ico> [<png folder>]\n";
    return 2;
  }
  const iconmaker::Canvas picture = iconmaker::DrawBoardPicture();
  if (!WriteFile(argv[1], iconmaker::EncodeIco(picture))) {
    return 1;
  }
  if (argc == 3) {
    for (const int size : iconmaker::kThemeIconSizes) {
      const std::string path = std::string(argv[2]) + "/" + std::to_string(size) + ".png";
      if (!WriteFile(path, iconmaker::EncodePng(iconmaker::DrawIconAt(picture, size)))) {
        return 1;
      }
    }
  }
  return 0;
}

// SPDX-License-Identifier: MIT
// iconmaker: draws the application icon and writes it as an .ico file.
// Usage: iconmaker <output.ico>
#include "tools/iconmaker/board_picture.h"
#include "tools/iconmaker/ico_writer.h"

#include <cstdio>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: iconmaker <output.ico>\n";
        return 2;
    }
    const std::vector<std::uint8_t> bytes = iconmaker::encodeIco(iconmaker::drawBoardPicture());

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "iconmaker: cannot write " << argv[1] << '\n';
        // Leave no half-written icon behind for the build to pick up.
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}

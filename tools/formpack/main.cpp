// SPDX-License-Identifier: MIT
// formpack <input.txt> <output.bin> [<output.d>]: packs a window description
// at build time, and names the files it read in the dependency file.
#include <cstdio>
#include <exception>

#include "platform/core/exceptions.h"
#include "tools/formpack/form_pack.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: formpack <input.txt> <output.bin> [<output.d>]\n");
    return 2;
  }
  try {
    PackFormFile(argv[1], argv[2], argc == 4 ? argv[3] : "");
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "formpack: %s\n", error.what());
    return 1;
  }
}

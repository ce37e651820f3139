// SPDX-License-Identifier: MIT
// Whole-file reading and writing for the packer. Writing goes through a
// temporary file in the target's folder and a rename, so a failed or
// interrupted build never leaves a half-written description for the next
// build step to embed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// Throws EStreamError naming the file when it cannot be read.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path);

// Replaces the file at `path` with `bytes`, or leaves it as it was and throws
// EStreamError.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

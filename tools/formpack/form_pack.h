// SPDX-License-Identifier: MIT
// The packer's one job: turn the text source of a window description into
// the binary object stream that the executable embeds.
#pragma once

#include <filesystem>

// Reads `input`, loads the picture files it names relative to the folder that
// holds `input`, and writes the stream to `output` atomically. Throws an
// Exception whose message starts with the input's path, and for errors in
// the text goes on with "Line <n>: ...".
void PackFormFile(const std::filesystem::path& input, const std::filesystem::path& output);

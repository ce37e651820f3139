// SPDX-License-Identifier: MIT
// The packer's one job: turn the text source of a window description into
// the binary object stream that the executable embeds.
#pragma once

#include <filesystem>

// Reads `input`, loads the picture files it names relative to the folder that
// holds `input`, and writes the stream to `output` atomically. Given a
// `depfile`, it also writes there, atomically, a rule making `output` from
// `input` and each picture file, all as absolute paths, so that the build
// packs again when any of them changes. Throws an Exception whose message
// starts with the input's path, and for errors in the text goes on with
// "Line <n>: ..."; the output is then as it was, and so is the depfile
// unless the output itself could not be written.
void PackFormFile(const std::filesystem::path& input, const std::filesystem::path& output,
                  const std::filesystem::path& depfile = {});

// SPDX-License-Identifier: MIT
#include "tools/formpack/form_pack.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/streams/form_text_parser.h"
#include "platform/streams/object_stream_writer.h"
#include "tools/formpack/depfile.h"
#include "tools/formpack/file_io.h"

namespace {

// Picture paths are relative so that the source folder can move as a whole
// and the build never depends on files outside it by accident.
std::vector<std::uint8_t> LoadRelativeTo(const std::filesystem::path& folder,
                                         const std::string& path) {
  const std::filesystem::path relative(path);
  if (relative.is_absolute()) throw EStreamError("the path must be relative to the source file");
  return ReadWholeFile(folder / relative);
}

}  // namespace

void PackFormFile(const std::filesystem::path& input, const std::filesystem::path& output,
                  const std::filesystem::path& depfile) {
  try {
    const std::vector<std::uint8_t> source = ReadWholeFile(input);
    const std::filesystem::path folder = input.parent_path();
    std::vector<std::filesystem::path> madeFrom{std::filesystem::absolute(input)};
    const auto load = [&folder, &madeFrom](const std::string& path) {
      std::vector<std::uint8_t> bytes = LoadRelativeTo(folder, path);
      const std::filesystem::path file = std::filesystem::absolute(folder / path);
      if (std::find(madeFrom.begin(), madeFrom.end(), file) == madeFrom.end()) {
        madeFrom.push_back(file);
      }
      return bytes;
    };
    const FormObject root = ParseFormText(
        std::string_view(reinterpret_cast<const char*>(source.data()), source.size()), load);
    const std::vector<std::uint8_t> stream = WriteFormStream(root);
    // The rule goes first: should the output then fail, the old output stays
    // older than the file whose change started this run, and the rule already
    // names that file, so the next build packs again.
    if (!depfile.empty()) {
      const std::string rule = DepfileText(std::filesystem::absolute(output), madeFrom);
      WriteFileAtomically(
          depfile, std::span(reinterpret_cast<const std::uint8_t*>(rule.data()), rule.size()));
    }
    WriteFileAtomically(output, stream);
  } catch (const Exception& error) {
    throw EStreamError(input.string() + ": " + error.Message());
  }
}

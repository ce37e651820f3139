// SPDX-License-Identifier: MIT
#include "tools/formpack/form_pack.h"

#include <string>
#include <string_view>

#include "platform/core/exceptions.h"
#include "platform/streams/form_text_parser.h"
#include "platform/streams/object_stream_writer.h"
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

void PackFormFile(const std::filesystem::path& input, const std::filesystem::path& output) {
  try {
    const std::vector<std::uint8_t> source = ReadWholeFile(input);
    const std::filesystem::path folder = input.parent_path();
    const FormObject root =
        ParseFormText(std::string_view(reinterpret_cast<const char*>(source.data()), source.size()),
                      [&folder](const std::string& path) { return LoadRelativeTo(folder, path); });
    WriteFileAtomically(output, WriteFormStream(root));
  } catch (const Exception& error) {
    throw EStreamError(input.string() + ": " + error.Message());
  }
}

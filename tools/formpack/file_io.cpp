// SPDX-License-Identifier: MIT
#include "tools/formpack/file_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#include "platform/core/exceptions.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void FailOn(const std::filesystem::path& path, const char* action, int error) {
  throw EStreamError("cannot " + std::string(action) + " " + path.string() + ": " +
                     std::strerror(error));
}

}  // namespace

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  // Checked before opening so that a folder fails with EISDIR; an error from the check itself is
  // ignored and left to fopen.
  if (std::filesystem::is_directory(path, error)) FailOn(path, "read", EISDIR);
  FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) FailOn(path, "open", errno);
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[64 * 1024];
  while (true) {
    const std::size_t count = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.insert(bytes.end(), buffer, buffer + count);
    // A short read ends the loop at end of file or on error, and ferror below tells them apart. A
    // file whose size is a multiple of 64 KiB takes one more read that returns 0.
    if (count < sizeof buffer) break;
  }
  if (std::ferror(file.get())) FailOn(path, "read", errno);
  return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path temporary = path;
  // The temporary sits beside the target, so the rename stays on one file system. The process id
  // keeps two packers writing the same path apart.
  temporary += ".tmp-" + std::to_string(::getpid());
  {
    FileHandle file(std::fopen(temporary.c_str(), "wb"));
    if (!file) FailOn(temporary, "create", errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Saved at once, because fclose below may change errno.
    const int writeError = errno;
    // Released so the handle does not close the file a second time. The result counts, since
    // buffered bytes are flushed here.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
      const int error = written ? errno : writeError;
      std::remove(temporary.c_str());
      FailOn(temporary, "write", error);
    }
  }
  std::error_code error;
  // Only after a full write and close does the rename put the new file in place of the old one.
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::remove(temporary.c_str());
    throw EStreamError("cannot replace " + path.string() + ": " + error.message());
  }
}

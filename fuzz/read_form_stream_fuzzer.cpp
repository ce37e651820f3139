// SPDX-License-Identifier: MIT
// libFuzzer target for ReadFormStream, which takes the window description
// the executable carries. Any bytes must either be refused with EReadError
// or give a tree; another exception, a crash, a read outside the input or a
// huge allocation is a fault. The sanitizers and the run's allocation limit
// catch the last three; the checks below catch the rest.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/form_tree_checks.h"
#include "platform/core/exceptions.h"
#include "platform/streams/object_stream_format.h"
#include "platform/streams/object_stream_reader.h"
#include "platform/streams/read_error.h"

namespace {

constexpr const char* kFuzzer = "ReadFormStream";

[[noreturn]] void Fail(const std::string& what) { FuzzFailure(kFuzzer, what); }

// The refusal of `stream`, or "" when the reader takes it. Only EReadError is
// a refusal; anything else thrown is a fault of its own.
std::string Refusal(std::span<const std::uint8_t> stream, FormObject* tree = nullptr) {
  try {
    FormObject read = ReadFormStream(stream);
    if (tree) *tree = std::move(read);
    return "";
  } catch (const EReadError& error) {
    if (error.Message().empty()) Fail("refused with an empty message");
    return error.Message();
  } catch (const std::exception& error) {
    Fail("threw " + DescribeException(error) + " instead of EReadError");
  }
}

bool HasSignature(std::span<const std::uint8_t> stream) {
  return stream.size() >= kFormStreamSignature.size() &&
         std::equal(kFormStreamSignature.begin(), kFormStreamSignature.end(), stream.begin());
}

// A wrong signature is reported as such, and a right one never is: the
// start-up failure text tells "not our data at all" apart from damage.
void CheckRefusal(std::span<const std::uint8_t> stream, const std::string& message) {
  const bool wrongSignature = stream.size() >= kFormStreamSignature.size() && !HasSignature(stream);
  if (wrongSignature && message != kInvalidStreamFormat) {
    Fail("a wrong signature is refused as \"" + message + "\"");
  }
  if (!wrongSignature && message == kInvalidStreamFormat) {
    Fail("a stream with the right signature, or too short for one, is refused as \"" + message +
         "\"");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  FormObject tree;
  const std::string refusal = Refusal(input, &tree);
  if (!refusal.empty()) {
    CheckRefusal(input, refusal);
    return 0;
  }

  const std::vector<std::uint8_t> written = RequireStreamRoundTrip(kFuzzer, tree);
  // Every field of the format is fixed by the tree, so a stream the reader
  // takes is the one the writer makes of its tree; a difference means some
  // byte was accepted without being looked at.
  if (!std::equal(written.begin(), written.end(), input.begin(), input.end())) {
    Fail("the accepted stream of " + std::to_string(size) + " bytes is written back as " +
         std::to_string(written.size()) + " different bytes");
  }

  // The root's closing end marker is the last byte: without it the data is
  // cut short, and with anything after it there is data past the root.
  const std::string cut = Refusal(input.first(size - 1));
  if (cut.empty()) Fail("accepted the stream without its last byte");
  if (!std::string_view(cut).ends_with(kStreamReadError)) {
    Fail("the stream without its last byte is refused as \"" + cut + "\"");
  }
  std::vector<std::uint8_t> longer(input.begin(), input.end());
  longer.push_back(kEndMarker);
  if (Refusal(longer).empty()) Fail("accepted the stream with a byte after the root object");
  return 0;
}

// SPDX-License-Identifier: MIT
// Checks shared by the window description fuzzers. A broken check aborts with
// a line on stderr, so libFuzzer keeps the input as a crash and the line says
// which promise it broke.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/streams/form_object.h"
#include "platform/streams/object_stream_reader.h"
#include "platform/streams/object_stream_writer.h"

[[noreturn]] inline void FuzzFailure(const char* fuzzer, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", fuzzer, what.c_str());
  std::abort();
}

// How an exception that should not have come out reads in the failure line.
inline std::string DescribeException(const std::exception& error) {
  if (const auto* ours = dynamic_cast<const Exception*>(&error)) {
    return std::string(ours->ClassName()) + " \"" + ours->Message() + "\"";
  }
  return std::string("std::exception \"") + error.what() + "\"";
}

// Where two trees first part, as a path of object names and property names,
// or "" when they are equal. A bare "differ" would leave the reader of a
// crash report to diff two dumps by hand.
inline std::string FirstDifference(const FormObject& a, const FormObject& b,
                                   const std::string& path = "") {
  const std::string here = path + (path.empty() ? "" : "/") + a.className + " " + a.name;
  if (a.className != b.className || a.name != b.name) {
    return here + ": object is " + b.className + " " + b.name;
  }
  if (a.properties.size() != b.properties.size()) {
    return here + ": " + std::to_string(a.properties.size()) + " properties against " +
           std::to_string(b.properties.size());
  }
  for (std::size_t i = 0; i < a.properties.size(); ++i) {
    const FormProperty& pa = a.properties[i];
    const FormProperty& pb = b.properties[i];
    if (pa.name != pb.name) return here + ": property " + pa.name + " is " + pb.name;
    if (pa.value.index() != pb.value.index()) return here + "." + pa.name + ": kind differs";
    if (pa.value != pb.value) return here + "." + pa.name + ": value differs";
  }
  if (a.children.size() != b.children.size()) {
    return here + ": " + std::to_string(a.children.size()) + " children against " +
           std::to_string(b.children.size());
  }
  for (std::size_t i = 0; i < a.children.size(); ++i) {
    std::string difference = FirstDifference(a.children[i], b.children[i], here);
    if (!difference.empty()) return difference;
  }
  return "";
}

// A tree that either side accepted must pass through the stream unchanged:
// the writer takes it without complaint and the reader gives it back equal.
// Returns the stream.
inline std::vector<std::uint8_t> RequireStreamRoundTrip(const char* fuzzer,
                                                        const FormObject& tree) {
  std::vector<std::uint8_t> stream;
  try {
    stream = WriteFormStream(tree);
  } catch (const std::exception& error) {
    FuzzFailure(fuzzer, "an accepted tree cannot be written: " + DescribeException(error));
  }
  FormObject back;
  try {
    back = ReadFormStream(stream);
  } catch (const std::exception& error) {
    FuzzFailure(fuzzer,
                "the stream written from an accepted tree is refused: " + DescribeException(error));
  }
  if (back != tree) {
    FuzzFailure(fuzzer, "the tree read back differs from the one written, at " +
                            FirstDifference(tree, back));
  }
  return stream;
}

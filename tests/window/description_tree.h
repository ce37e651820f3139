// SPDX-License-Identifier: MIT
// The drill window's description as an object tree, read from its text
// source, with small edits for tests that start from the real description
// and change one thing, and what reading a changed one into a fresh window
// gives.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/forms/form_reader.h"
#include "platform/streams/form_object.h"
#include "platform/streams/form_text_parser.h"
#include "window/Unit1.h"

using Bytes = std::vector<std::uint8_t>;

inline Bytes FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The pictures it names are read relative to its folder, as the packer does.
inline FormObject RealTree() {
  const std::filesystem::path source(DRILL_FORM_TEXT);
  const Bytes text = FileBytes(source);
  return ParseFormText(
      std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
      [&](const std::string& path) { return FileBytes(source.parent_path() / path); });
}

inline FormObject& Child(FormObject& parent, std::string_view name) {
  for (FormObject& child : parent.children) {
    if (child.name == name) return child;
  }
  throw std::logic_error("no child " + std::string(name));
}

// Replaces the setting, or adds it where the object has none.
inline void Set(FormObject& object, const std::string& name, FormValue value) {
  for (FormProperty& property : object.properties) {
    if (property.name == name) {
      property.value = std::move(value);
      return;
    }
  }
  object.properties.push_back({name, std::move(value)});
}

inline void Drop(FormObject& parent, std::string_view name) {
  std::erase_if(parent.children, [&](const FormObject& child) { return child.name == name; });
}

// "" for success, else the error's class and message.
struct Outcome {
  std::string errorClass;
  std::string message;
};

inline Outcome ReadIntoFreshForm(const Bytes& stream) {
  auto form = std::make_unique<TForm1>(nullptr);
  try {
    ReadFormDescription(*form, stream);
  } catch (const Exception& e) {
    return {e.ClassName(), e.Message()};
  }
  return {};
}

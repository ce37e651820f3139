// SPDX-License-Identifier: MIT
// The drill window's description as a tree, read from its text source, and
// small edits on it: tests change one thing and build a window from the rest.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/streams/form_object.h"
#include "platform/streams/form_text_parser.h"

inline FormObject RealTree() {
  std::ifstream file(DRILL_FORM_TEXT, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return ParseFormText(text.str());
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

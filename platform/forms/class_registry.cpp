// SPDX-License-Identifier: MIT
#include "platform/forms/class_registry.h"

#include <map>
#include <string>

namespace {

std::map<std::string, ControlFactory, std::less<>>& Registry() {
  static std::map<std::string, ControlFactory, std::less<>> classes;
  return classes;
}

}  // namespace

void RegisterControlClass(std::string_view className, ControlFactory factory) {
  Registry()[std::string(className)] = factory;
}

ControlFactory FindControlClass(std::string_view className) {
  const auto& classes = Registry();
  const auto it = classes.find(className);
  return it == classes.end() ? nullptr : it->second;
}

// SPDX-License-Identifier: MIT
#include "platform/class_registry.h"

#include <map>
#include <string>

#include "platform/bit_btn.h"
#include "platform/edit.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/list_box.h"

namespace {

// A function-local static, so the map is built on first use whatever order static objects start
// in; std::less<> lets find take a string_view without building a std::string.
std::map<std::string, ControlFactory, std::less<>>& Registry() {
  static std::map<std::string, ControlFactory, std::less<>> classes;
  return classes;
}

}  // namespace

// Registering a name again replaces its earlier factory.
void RegisterControlClass(std::string_view className, ControlFactory factory) {
  Registry()[std::string(className)] = factory;
}

// nullptr for any name never registered; the match is exact, case included.
ControlFactory FindControlClass(std::string_view className) {
  const auto& classes = Registry();
  const auto it = classes.find(className);
  return it == classes.end() ? nullptr : it->second;
}

void RegisterStandardControls() {
  RegisterControlClass<TLabel>("TLabel");
  RegisterControlClass<TImage>("TImage");
  RegisterControlClass<TEdit>("TEdit");
  RegisterControlClass<TListBox>("TListBox");
  RegisterControlClass<TBitBtn>("TBitBtn");
}

// SPDX-License-Identifier: MIT
#include "platform/forms/class_registry.h"

#include <map>
#include <string>

#include "platform/controls/bit_btn.h"
#include "platform/controls/edit.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"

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

void RegisterStandardControls() {
  RegisterControlClass<TLabel>("TLabel");
  RegisterControlClass<TImage>("TImage");
  RegisterControlClass<TEdit>("TEdit");
  RegisterControlClass<TListBox>("TListBox");
  RegisterControlClass<TBitBtn>("TBitBtn");
}

// SPDX-License-Identifier: MIT
// The control classes the window description may name, by class name. The
// reader creates every object through here, so a name nobody registered is
// refused instead of guessed at.
#pragma once

#include <string_view>

class TComponent;
class TControl;

using ControlFactory = TControl* (*)(TComponent* owner);

void RegisterControlClass(std::string_view className, ControlFactory factory);

// nullptr when no class of that name is registered.
ControlFactory FindControlClass(std::string_view className);

template <class Control>
void RegisterControlClass(std::string_view className) {
  RegisterControlClass(className,
                       [](TComponent* owner) -> TControl* { return new Control(owner); });
}

// SPDX-License-Identifier: MIT
#include "platform/shell/standard_controls.h"

#include "platform/controls/bit_btn.h"
#include "platform/controls/edit.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/forms/class_registry.h"

void RegisterStandardControls() {
  RegisterControlClass<TLabel>("TLabel");
  RegisterControlClass<TImage>("TImage");
  RegisterControlClass<TEdit>("TEdit");
  RegisterControlClass<TListBox>("TListBox");
  RegisterControlClass<TBitBtn>("TBitBtn");
}

// SPDX-License-Identifier: MIT
// Unit1: the drill's one window, TForm1, and the drill's state, which lives
// beside the window for the whole run rather than inside it.
#pragma once

#include "platform/form.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* owner);
  const char* ClassName() const override { return "TForm1"; }
};

extern TForm1* Form1;

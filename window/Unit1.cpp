// SPDX-License-Identifier: MIT
#include "window/Unit1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* owner) : TForm(owner) {}

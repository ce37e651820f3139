// SPDX-License-Identifier: MIT
// TBitBtn: a push button that paints its own face and caption (our
// ButtonWidget), so it looks the same whatever the desktop's style.
#pragma once

#include <string>

#include "platform/controls/win_control.h"

class ButtonWidget;

class TBitBtn : public TWinControl {
 public:
  explicit TBitBtn(TComponent* owner);

  const char* ClassName() const override { return "TBitBtn"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  const PropertyTable& Properties() const override;

 protected:
  void FontChanged() override;

 private:
  ButtonWidget* button_;
  std::string caption_;
};

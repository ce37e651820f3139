// SPDX-License-Identifier: MIT
// TEdit: the single-line edit box, a Qt line edit passed the work. With the
// 3-D look off it is flat: a 1-pixel frame, its own fill colour and no inner
// margins. Its height follows its font while AutoSize is on.
#pragma once

#include <string>

#include "platform/controls/win_control.h"

class EditWidget;

class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);

  const char* ClassName() const override { return "TEdit"; }

  // UTF-8; a lone surrogate in the box comes out as U+FFFD.
  std::string Text() const;
  void SetText(const std::string& text);

  bool Ctl3D() const { return ctl3D_; }

  const PropertyTable& Properties() const override;

  // What the font needs for one line, plus the frame: the height AutoSize
  // keeps the box at, and the least it can have and still show what is typed.
  int OneLineHeight() const;
  int LeastHeight() const override { return OneLineHeight(); }

 protected:
  void FontChanged() override;
  void ColorChanged() override;

 private:
  // Settings of the description that take more than a field.
  void SetCtl3D(bool ctl3D);
  void SetMaxLength(int length);

  void AdjustHeight();
  void ApplyLook();

  EditWidget* edit_;
  bool ctl3D_ = true;
  bool autoSize_ = true;
};

// SPDX-License-Identifier: MIT
// TLabel: one line of text painted on its parent's surface. It sizes itself
// to its text (an empty text measures as one blank) and keeps its left and top
// edges, so a centred label grows to the right.
#pragma once

#include <memory>
#include <string>

#include "platform/controls/graphic_control.h"

class LabelLine;

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);
  ~TLabel() override;

  const char* ClassName() const override { return "TLabel"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  TAlignment Alignment() const { return alignment_; }
  bool Transparent() const { return transparent_; }
  bool AutoSize() const { return autoSize_; }

  void Paint(QPainter& painter) override;
  std::string AccessibleText() const override { return caption_; }

  const PropertyTable& Properties() const override;
  void Loaded() override {
    TGraphicControl::Loaded();
    AdjustSize();
  }

 protected:
  void FontChanged() override;

 private:
  void AdjustSize();

  std::string caption_;
  TAlignment alignment_ = taLeftJustify;
  bool transparent_ = false;
  bool autoSize_ = true;
  // The text as last painted, laid out: shaping it again at every paint
  // would cost more than the rest of the label's painting.
  std::unique_ptr<LabelLine> paintedLine_;
};

// SPDX-License-Identifier: MIT
// TListBox: a list of text lines with single selection, a Qt list widget
// passed the work. Rows follow the font's line height; a line wider than the
// box is cut at its right edge.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/win_control.h"

class QListWidget;

class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* owner);

  const char* ClassName() const override { return "TListBox"; }

  std::vector<std::string> Items() const;
  void SetItems(const std::vector<std::string>& items);
  int ItemIndex() const;
  int ItemHeight() const { return itemHeight_; }

  const PropertyTable& Properties() const override;

 protected:
  void FontChanged() override;
  void ColorChanged() override;

 private:
  QListWidget* list_;
  int itemHeight_ = 16;
};

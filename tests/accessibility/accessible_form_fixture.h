// SPDX-License-Identifier: MIT
// A small form built in code, shown, with painted and native controls mixed
// the way the drill window mixes them: a picture under everything, labels on
// it, and native controls above both. Creation order (and so the order of the
// surface's accessible children):
//
//   0 Image1 picture  (0, 0) 600 x 400, under everything
//   1 Label1 "="      at (300, 100)
//   2 BitBtn1 "Оk!"   (20, 20) 120 x 40, over the picture
//   3 Label2 "0"      at (200, 100)
//   4 Edit1           (20, 200) 160 x 40
//   5 ListBox1        (400, 200) 180 x 150, two lines
#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "../support/loop_helpers.h"
#include "platform/accessibility/accessibility.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/edit.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/forms/form.h"

// The control an interface stands for, by its control name: a painted
// control's interface gives it as a text, a native control's widget carries
// it as its objectName. "(none)" for no interface at all.
inline std::string Identity(QAccessibleInterface* interface) {
  if (!interface) return "(none)";
  if (QObject* object = interface->object()) return object->objectName().toStdString();
  return interface->text(kControlNameText).toStdString();
}

class AccessibleFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetName("Form1");
    form_->SetCaption("Дорвелик");
    form_->SetBounds(100, 80, 640, 480);
    picture_ = Place(new TImage(form_.get()), "Image1", 0, 0, 600, 400);
    equals_ = PlaceLabel("Label1", "=", 300, 100);
    button_ = Place(new TBitBtn(form_.get()), "BitBtn1", 20, 20, 120, 40);
    button_->SetCaption("Оk!");
    factor_ = PlaceLabel("Label2", "0", 200, 100);
    edit_ = Place(new TEdit(form_.get()), "Edit1", 20, 200, 160, 40);
    list_ = Place(new TListBox(form_.get()), "ListBox1", 400, 200, 180, 150);
    list_->SetItems({"Инструкция", "1). Для начала работы нажмите кнопку \"Начать\""});
    form_->Loaded();
    form_->Show();
    ASSERT_TRUE(WaitUntil([this] { return Surface()->isVisible(); }));
    ASSERT_NE(SurfaceInterface(), nullptr);
  }

  QWidget* Surface() const { return form_->ClientWidget(); }
  QAccessibleInterface* SurfaceInterface() const {
    return QAccessible::queryAccessibleInterface(Surface());
  }
  QAccessibleInterface* Child(int index) const { return SurfaceInterface()->child(index); }
  // The surface's child that stands for the control of that name; nullptr
  // where none does.
  QAccessibleInterface* ChildNamed(const std::string& control) const {
    QAccessibleInterface* surface = SurfaceInterface();
    for (int index = 0; index < surface->childCount(); ++index) {
      if (Identity(surface->child(index)) == control) return surface->child(index);
    }
    return nullptr;
  }

  // A point of the surface in screen coordinates, as accessibility speaks.
  QPoint OnScreen(int x, int y) const { return Surface()->mapToGlobal(QPoint(x, y)); }

  std::unique_ptr<TForm> form_;
  TImage* picture_ = nullptr;
  TLabel* equals_ = nullptr;
  TBitBtn* button_ = nullptr;
  TLabel* factor_ = nullptr;
  TEdit* edit_ = nullptr;
  TListBox* list_ = nullptr;

 private:
  template <class Control>
  Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
    control->SetName(name);
    control->SetParent(form_.get());
    control->SetBounds(left, top, width, height);
    return control;
  }

  // Labels size themselves to their text; only the position is ours.
  TLabel* PlaceLabel(const char* name, const char* caption, int left, int top) {
    auto* label = Place(new TLabel(form_.get()), name, left, top, 10, 10);
    label->SetCaption(caption);
    return label;
  }
};

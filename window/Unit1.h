// SPDX-License-Identifier: MIT
// Unit1: the drill's one window, TForm1, with its controls and the four
// button handlers. The drill's state lives beside the window, at unit level,
// for the whole run: the window only shows it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/controls/bit_btn.h"
#include "platform/controls/edit.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/forms/form.h"
#include "quiz/quiz.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* owner);
  const char* ClassName() const override { return "TForm1"; }

  TBitBtn* BitBtn1 = nullptr;
  TEdit* Edit1 = nullptr;
  TImage* Image1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TBitBtn* BitBtn2 = nullptr;
  TBitBtn* BitBtn3 = nullptr;
  TImage* Image2 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* Label8 = nullptr;
  TLabel* Label9 = nullptr;
  TLabel* Label10 = nullptr;
  TLabel* Label11 = nullptr;
  TLabel* Label12 = nullptr;
  TBitBtn* BitBtn4 = nullptr;
  TListBox* ListBox1 = nullptr;
  TLabel* Label13 = nullptr;

  void BitBtn1Click(TComponent* Sender);
  void BitBtn2Click(TComponent* Sender);
  void BitBtn3Click(TComponent* Sender);
  void BitBtn4Click(TComponent* Sender);

  void BindFields(FieldBinder& binder) override;
  void Loaded() override;
  TNotifyEvent MethodAddress(std::string_view name) override;

 private:
  // The pair on screen, and the task as assistive technology reads it.
  void ShowPair();
  // A count or the grade, and the value with its caption for assistive
  // technology.
  void ShowValue(TLabel* value, const TLabel* caption, const std::string& text);
};

extern TForm1* Form1;

// The drill's state and the seed of its draw, alive for the whole run.
extern QuizState State;
extern std::uint32_t Seed;

// Where the draw takes its seed from; tests put a fixed clock here.
extern const SeedClock* Clock;

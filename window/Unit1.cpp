// SPDX-License-Identifier: MIT
#include "window/Unit1.h"

#include "platform/core/sysutils.h"

TForm1* Form1 = nullptr;
QuizState State;
std::uint32_t Seed = 0;
const SeedClock* Clock = &SystemSeedClock();

TForm1::TForm1(TComponent* owner) : TForm(owner) {}

// "Начать": a new series with a new pair; the result lines are emptied.
void TForm1::BitBtn1Click(TComponent*) {
  StartSeries(State);
  Edit1->SetEnabled(true);
  Edit1->SetText("");
  BitBtn2->SetEnabled(true);
  DrawPair(State, Seed, *Clock);
  Label4->SetCaption(IntToStr(State.FirstFactor));
  Label2->SetCaption(IntToStr(State.SecondFactor));
  Label8->SetCaption("");
  Label10->SetCaption("");
  Label12->SetCaption("");
}

// "Оk!": judges the typed answer. A text that is not an integer leaves here
// with the task already counted, keeping the text and the pair on screen.
void TForm1::BitBtn2Click(TComponent*) {
  CheckAnswer(State, Edit1->Text());
  Edit1->SetText("");
  DrawPair(State, Seed, *Clock);
  Label4->SetCaption(IntToStr(State.FirstFactor));
  Label2->SetCaption(IntToStr(State.SecondFactor));
}

// "Результат": shows the counts and the grade and ends input until the next
// series; the state itself is left alone.
void TForm1::BitBtn3Click(TComponent*) {
  Label8->SetCaption(IntToStr(State.TaskCount));
  Label10->SetCaption(IntToStr(State.CorrectCount));
  Label12->SetCaption(IntToStr(State.Grade));
  Edit1->SetEnabled(false);
  BitBtn2->SetEnabled(false);
}

// "Выход": the same close as the window's close box.
void TForm1::BitBtn4Click(TComponent*) { Close(); }

void TForm1::BindFields(FieldBinder& binder) {
  binder.Bind("BitBtn1", BitBtn1);
  binder.Bind("Edit1", Edit1);
  binder.Bind("Image1", Image1);
  binder.Bind("Label1", Label1);
  binder.Bind("Label2", Label2);
  binder.Bind("Label3", Label3);
  binder.Bind("Label4", Label4);
  binder.Bind("BitBtn2", BitBtn2);
  binder.Bind("BitBtn3", BitBtn3);
  binder.Bind("Image2", Image2);
  binder.Bind("Label5", Label5);
  binder.Bind("Label6", Label6);
  binder.Bind("Label7", Label7);
  binder.Bind("Label8", Label8);
  binder.Bind("Label9", Label9);
  binder.Bind("Label10", Label10);
  binder.Bind("Label11", Label11);
  binder.Bind("Label12", Label12);
  binder.Bind("BitBtn4", BitBtn4);
  binder.Bind("ListBox1", ListBox1);
  binder.Bind("Label13", Label13);
}

TNotifyEvent TForm1::MethodAddress(std::string_view name) {
  using Handler = void (TForm1::*)(TComponent*);
  static constexpr std::pair<std::string_view, Handler> kHandlers[] = {
      {"BitBtn1Click", &TForm1::BitBtn1Click},
      {"BitBtn2Click", &TForm1::BitBtn2Click},
      {"BitBtn3Click", &TForm1::BitBtn3Click},
      {"BitBtn4Click", &TForm1::BitBtn4Click},
  };
  for (const auto& [handlerName, handler] : kHandlers) {
    if (handlerName == name)
      return [this, handler](TComponent* sender) { (this->*handler)(sender); };
  }
  return {};
}

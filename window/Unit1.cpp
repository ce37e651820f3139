// SPDX-License-Identifier: MIT
#include "window/Unit1.h"

#include <string_view>
#include <utility>
#include <variant>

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

namespace {

// The window's published parts, each under the name the description gives
// it: the fields the reader fills with the control of that name, in the
// order they are checked, and the handlers an OnClick may name.
template <class Control>
using FieldOf = Control* TForm1::*;
using PublishedField = std::variant<FieldOf<TBitBtn>, FieldOf<TEdit>, FieldOf<TImage>,
                                    FieldOf<TLabel>, FieldOf<TListBox>>;

constexpr std::pair<std::string_view, PublishedField> kFields[] = {
    {"BitBtn1", &TForm1::BitBtn1}, {"Edit1", &TForm1::Edit1},       {"Image1", &TForm1::Image1},
    {"Label1", &TForm1::Label1},   {"Label2", &TForm1::Label2},     {"Label3", &TForm1::Label3},
    {"Label4", &TForm1::Label4},   {"BitBtn2", &TForm1::BitBtn2},   {"BitBtn3", &TForm1::BitBtn3},
    {"Image2", &TForm1::Image2},   {"Label5", &TForm1::Label5},     {"Label6", &TForm1::Label6},
    {"Label7", &TForm1::Label7},   {"Label8", &TForm1::Label8},     {"Label9", &TForm1::Label9},
    {"Label10", &TForm1::Label10}, {"Label11", &TForm1::Label11},   {"Label12", &TForm1::Label12},
    {"BitBtn4", &TForm1::BitBtn4}, {"ListBox1", &TForm1::ListBox1}, {"Label13", &TForm1::Label13},
};

using Handler = void (TForm1::*)(TComponent*);

constexpr std::pair<std::string_view, Handler> kHandlers[] = {
    {"BitBtn1Click", &TForm1::BitBtn1Click},
    {"BitBtn2Click", &TForm1::BitBtn2Click},
    {"BitBtn3Click", &TForm1::BitBtn3Click},
    {"BitBtn4Click", &TForm1::BitBtn4Click},
};

}  // namespace

void TForm1::BindFields(FieldBinder& binder) {
  for (const auto& [name, field] : kFields) {
    std::visit([&](auto member) { binder.Bind(name, this->*member); }, field);
  }
}

TNotifyEvent TForm1::MethodAddress(std::string_view name) {
  for (const auto& [handlerName, handler] : kHandlers) {
    if (handlerName == name)
      return [this, handler](TComponent* sender) { (this->*handler)(sender); };
  }
  return {};
}

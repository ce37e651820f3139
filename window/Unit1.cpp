// SPDX-License-Identifier: MIT
#include "window/Unit1.h"

#include <string_view>
#include <utility>
#include <variant>

#include "platform/accessibility/accessibility.h"
#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"

TForm1* Form1 = nullptr;
QuizState State;
std::uint32_t Seed = 0;
const SeedClock* Clock = &SystemSeedClock();

TForm1::TForm1(TComponent* owner) : TForm(owner) {}

namespace {

// What assistive technology is told of the window's controls, beyond what
// they show. A reader meets the task as one text, "2 × 5 =", where the
// screen draws four; the captions of the counts go with the counts; the
// pictures are decoration. Nothing is ever read by its control name.
struct AccessibleEntry {
  std::string_view control;
  std::string_view name;  // empty: what the control shows
  bool hidden = false;
};

constexpr AccessibleEntry kAccessible[] = {
    {"Label13", "Дорвелик"}, {"ListBox1", "Инструкция"}, {"Edit1", "Ответ"},
    {"Image1", "", true},    {"Image2", "", true},       {"Label1", "", true},
    {"Label2", "", true},    {"Label4", "", true},       {"Label7", "", true},
    {"Label9", "", true},    {"Label11", "", true},
};

// The answer box's description and what is said of each new pair.
constexpr std::string_view kTaskPrefix = "Задание: ";
// Said with the error box when the answer is not a whole number.
constexpr std::string_view kNotANumber = "Ответ не является целым числом. Задание засчитано.";

// "2 × 5 =": the screen's "x" is a Latin letter, which a Russian voice
// would spell; the multiplication sign it reads as "умножить на".
std::string TaskText(const QuizState& state) {
  return IntToStr(state.FirstFactor) + " × " + IntToStr(state.SecondFactor) + " =";
}

// "Всего заданий: 2", "Ваша оценка: 5": the caption without its colon, then
// the value.
std::string WithCaption(const TLabel* caption, const std::string& value) {
  std::string text = caption->Caption();
  while (!text.empty() && (text.back() == ' ' || text.back() == ':')) text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  return value.empty() ? text + ":" : text + ": " + value;
}

}  // namespace

void TForm1::Loaded() {
  TForm::Loaded();
  for (const AccessibleEntry& entry : kAccessible) {
    TComponent* component = FindComponent(std::string(entry.control));
    auto* control = dynamic_cast<TControl*>(component);
    if (!control) continue;
    control->SetAccessibleName(std::string(entry.name));
    control->SetAccessibleHidden(entry.hidden);
  }
  // The "x" speaks for the whole task.
  Label3->SetAccessibleCovers({Label4, Label2, Label1});
  Label3->SetAccessibleName(TaskText(State));
  ShowValue(Label8, Label7, Label8->Caption());
  ShowValue(Label10, Label9, Label10->Caption());
  ShowValue(Label12, Label11, Label12->Caption());
}

void TForm1::ShowPair() {
  Label4->SetCaption(IntToStr(State.FirstFactor));
  Label2->SetCaption(IntToStr(State.SecondFactor));
  const std::string task = TaskText(State);
  const std::string said = std::string(kTaskPrefix) + task;
  Label3->SetAccessibleName(task);
  Edit1->SetAccessibleDescription(said);
  AnnounceToAssistiveTechnology(*this, said);
}

void TForm1::ShowValue(TLabel* value, const TLabel* caption, const std::string& text) {
  value->SetCaption(text);
  value->SetAccessibleName(WithCaption(caption, text));
}

// "Начать": a new series with a new pair; the result lines are emptied.
void TForm1::BitBtn1Click(TComponent*) {
  StartSeries(State);
  Edit1->SetEnabled(true);
  Edit1->SetText("");
  BitBtn2->SetEnabled(true);
  DrawPair(State, Seed, *Clock);
  ShowPair();
  ShowValue(Label8, Label7, "");
  ShowValue(Label10, Label9, "");
  ShowValue(Label12, Label11, "");
}

// "Оk!": judges the typed answer. A text that is not an integer leaves here
// with the task already counted, keeping the text and the pair on screen.
void TForm1::BitBtn2Click(TComponent*) {
  try {
    CheckAnswer(State, Edit1->Text());
  } catch (EConvertError& error) {
    error.SetDescription(std::string(kNotANumber));
    throw;
  }
  Edit1->SetText("");
  DrawPair(State, Seed, *Clock);
  ShowPair();
}

// "Результат": shows the counts and the grade and ends input until the next
// series; the state itself is left alone.
void TForm1::BitBtn3Click(TComponent*) {
  ShowValue(Label8, Label7, IntToStr(State.TaskCount));
  ShowValue(Label10, Label9, IntToStr(State.CorrectCount));
  ShowValue(Label12, Label11, IntToStr(State.Grade));
  Edit1->SetEnabled(false);
  BitBtn2->SetEnabled(false);
  AnnounceToAssistiveTechnology(*this, Label8->AccessibleName() + ". " + Label10->AccessibleName() +
                                           ". " + Label12->AccessibleName() + ".");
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

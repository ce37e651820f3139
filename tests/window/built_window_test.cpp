// SPDX-License-Identifier: MIT
// The window as the program builds it from its embedded description: the 21
// controls in creation order, bound to their fields, with their stored
// settings; exact texts; labels that size themselves to their text.
#include <QFontMetrics>
#include <QPointer>
#include <algorithm>
#include <optional>

#include "drill_window_fixture.h"

namespace {

using BuiltWindowTest = DrillWindowTest;

// The font settings one control must carry, compared field by field with control->Font() in
// EveryControlHasItsStoredSettings.
struct FontRow {
  const char* name;
  int height;
  int charset;
  TColor color;
  TFontStyles style;
};

// Named style sets for the table rows. A style is compared as a whole set, so a control that is
// bold only fails against kBoldItalic, and a bold-italic one fails against kBold.
constexpr TFontStyles kBold = fsBold;
constexpr TFontStyles kItalic = fsItalic;
constexpr TFontStyles kBoldItalic = fsBold | fsItalic;

// One control as the window must have it. Labels size themselves, so their
// stored extents are not expected; Image1 fills the client area and Edit1's
// height follows its font, both checked apart.
struct ControlRow {
  // name is compared with control->Name(), and className with ClassName() by string content
  // through EXPECT_STREQ, not by pointer.
  const char* name;
  const char* className;
  // Reads the form member of the same name. The first test checks that it points at the control
  // found at this row's position in Controls().
  TControl* (*field)(TForm1&);
  int left, top;
  // An empty optional means the extent is not checked. This holds for labels, which size
  // themselves; for Image1, which fills the client area; and for Edit1's height, which follows its
  // font.
  std::optional<int> width, height;
  std::optional<FontRow> font;
  std::optional<TColor> color;
  bool enabled;
  const char* text;  // caption of a label or button; nullptr where there is none
};

// A capture-less lambda converts to the plain function pointer that ControlRow::field holds. The
// #undef after the table keeps the macro from reaching the rest of the file.
#define FIELD(name) [](TForm1& form) -> TControl* { return form.name; }

// Rows stand in creation order, 21 in all. The first test pairs row i with Controls()[i], so
// moving a row breaks it even if every setting in the row is right.
const ControlRow kControls[] = {
    {"Image1", "TImage", FIELD(Image1), 0, 0, {}, {}, {}, {}, true, nullptr},
    {"Label1",
     "TLabel",
     FIELD(Label1),
     325,
     202,
     {},
     {},
     FontRow{"Colonna MT", -77, ANSI_CHARSET, clWhite, kBold},
     {},
     true,
     "="},
    {"Label2",
     "TLabel",
     FIELD(Label2),
     242,
     203,
     {},
     {},
     FontRow{"Comic Sans MS", -43, RUSSIAN_CHARSET, clRed, kBold},
     {},
     true,
     "0"},
    {"Label3",
     "TLabel",
     FIELD(Label3),
     142,
     192,
     {},
     {},
     FontRow{"Comic Sans MS", -58, ANSI_CHARSET, clWhite, kBold},
     {},
     true,
     "\x78"},
    {"Label4",
     "TLabel",
     FIELD(Label4),
     51,
     211,
     {},
     {},
     FontRow{"Comic Sans MS", -43, ANSI_CHARSET, clRed, kBold},
     {},
     true,
     "0"},
    {"Image2", "TImage", FIELD(Image2), 528, 0, 777, 65, {}, {}, true, nullptr},
    {"Label5",
     "TLabel",
     FIELD(Label5),
     290,
     573,
     {},
     {},
     FontRow{"Monotype Corsiva", -33, RUSSIAN_CHARSET, clWhite, kItalic},
     {},
     true,
     nullptr},
    {"Label6",
     "TLabel",
     FIELD(Label6),
     451,
     613,
     {},
     {},
     FontRow{"Comic Sans MS", -27, RUSSIAN_CHARSET, clWhite, kBoldItalic},
     {},
     true,
     nullptr},
    {"Label7",
     "TLabel",
     FIELD(Label7),
     19,
     363,
     {},
     {},
     FontRow{"Comic Sans MS", -28, RUSSIAN_CHARSET, clRed, kBold},
     {},
     true,
     "Всего заданий:"},
    {"Label8",
     "TLabel",
     FIELD(Label8),
     272,
     355,
     {},
     {},
     FontRow{"Comic Sans MS", -33, ANSI_CHARSET, clWhite, kBold},
     {},
     true,
     ""},
    {"Label9",
     "TLabel",
     FIELD(Label9),
     16,
     422,
     {},
     {},
     FontRow{"Comic Sans MS", -28, RUSSIAN_CHARSET, clRed, kBold},
     {},
     true,
     "Правильных ответов:"},
    {"Label10",
     "TLabel",
     FIELD(Label10),
     328,
     422,
     {},
     {},
     FontRow{"Comic Sans MS", -33, ANSI_CHARSET, clWhite, kBold},
     {},
     true,
     ""},
    {"Label11",
     "TLabel",
     FIELD(Label11),
     298,
     515,
     {},
     {},
     FontRow{"Comic Sans MS", -32, RUSSIAN_CHARSET, clWhite, kBold},
     {},
     true,
     "Ваша оценка"},
    {"Label12",
     "TLabel",
     FIELD(Label12),
     539,
     496,
     {},
     {},
     FontRow{"Comic Sans MS", -58, ANSI_CHARSET, clRed, kBold},
     {},
     true,
     ""},
    {"Label13",
     "TLabel",
     FIELD(Label13),
     272,
     112,
     {},
     {},
     FontRow{"Comic Sans MS", -33, RUSSIAN_CHARSET, clRed, kBold},
     clInactiveBorder,
     true,
     "  <<Дорвелик>>  "},
    {"BitBtn1",
     "TBitBtn",
     FIELD(BitBtn1),
     18,
     488,
     159,
     41,
     FontRow{"Monotype Corsiva", -38, RUSSIAN_CHARSET, clNavy, kItalic},
     {},
     true,
     "Начать"},
    {"Edit1",
     "TEdit",
     FIELD(Edit1),
     440,
     219,
     164,
     {},
     FontRow{"Comic Sans MS", -38, RUSSIAN_CHARSET, clWindowText, kBold},
     clScrollBar,
     false,
     nullptr},
    {"BitBtn2",
     "TBitBtn",
     FIELD(BitBtn2),
     648,
     224,
     65,
     49,
     FontRow{"Monotype Corsiva", -33, RUSSIAN_CHARSET, clNavy, kBoldItalic},
     {},
     false,
     "\u041Ek!"},
    {"BitBtn3",
     "TBitBtn",
     FIELD(BitBtn3),
     18,
     536,
     159,
     41,
     FontRow{"Monotype Corsiva", -32, RUSSIAN_CHARSET, clNavy, kBoldItalic},
     {},
     true,
     "Результат"},
    {"BitBtn4",
     "TBitBtn",
     FIELD(BitBtn4),
     18,
     584,
     159,
     41,
     FontRow{"Comic Sans MS", -38, RUSSIAN_CHARSET, clNavy, kBold},
     {},
     true,
     "Выход"},
    {"ListBox1", "TListBox", FIELD(ListBox1), 608, 360, 433, 145,
     FontRow{"Comic Sans MS", -15, RUSSIAN_CHARSET, clMaroon, kBold}, clWindow, true, nullptr},
};

#undef FIELD

// Only labels and bitmap buttons have a caption here; any other class gives nullopt. Because
// nullopt never equals a string, a row with text on a control of another class fails instead of
// passing silently.
std::optional<std::string> TextOf(const TControl* control) {
  if (auto* label = dynamic_cast<const TLabel*>(control)) return label->Caption();
  if (auto* button = dynamic_cast<const TBitBtn*>(control)) return button->Caption();
  return std::nullopt;
}

// Owner and Parent are both Form1, so each control sits directly on the form and none is nested
// inside another control.
TEST_F(BuiltWindowTest, HasTheTwentyOneControlsInCreationOrderBoundToTheirFields) {
  const auto& controls = Form1->Controls();
  ASSERT_EQ(controls.size(), std::size(kControls));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlRow& row = kControls[i];
    SCOPED_TRACE(row.name);
    TControl* control = controls[i];
    EXPECT_EQ(control->Name(), row.name);
    EXPECT_STREQ(control->ClassName(), row.className);
    EXPECT_EQ(row.field(*Form1), control) << "field not bound to the control of its name";
    EXPECT_EQ(control->Owner(), Form1);
    EXPECT_EQ(control->Parent(), Form1);
  }
}

// ASSERT_NE inside the loop returns from the whole test, so a null field stops the check of every
// row after it, not just its own.
TEST_F(BuiltWindowTest, EveryControlHasItsStoredSettings) {
  for (const ControlRow& row : kControls) {
    SCOPED_TRACE(row.name);
    TControl* control = row.field(*Form1);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Left(), row.left);
    EXPECT_EQ(control->Top(), row.top);
    if (row.width) {
      EXPECT_EQ(control->Width(), *row.width);
    }
    if (row.height) {
      EXPECT_EQ(control->Height(), *row.height);
    }
    EXPECT_EQ(control->Enabled(), row.enabled);
    EXPECT_TRUE(control->Visible());
    if (row.font) {
      const TFont& font = control->Font();
      EXPECT_EQ(font.Name(), row.font->name);
      EXPECT_EQ(font.Height(), row.font->height);
      EXPECT_EQ(font.Charset(), row.font->charset);
      EXPECT_EQ(font.Color(), row.font->color);
      EXPECT_EQ(font.Style(), row.font->style);
    }
    if (row.color) {
      EXPECT_EQ(control->Color(), *row.color);
    }
    if (row.text) {
      EXPECT_EQ(TextOf(control), row.text);
    }
    // Only the answer box follows the bottom edge of the client area.
    const TAnchors expectedAnchors = std::string_view(row.name) == "Edit1"
                                         ? TAnchors(akLeft | akTop | akBottom)
                                         : TAnchors(akLeft | akTop);
    // Edit1 is matched by name through std::string_view, which compares content. Comparing the two
    // const char* values directly would compare addresses.
    EXPECT_EQ(control->Anchors(), expectedAnchors);
  }
}

// The window is built but not shown, because this fixture does not call ShowWindow in SetUp. So
// Showing() is false, while WindowState already holds the stored maximised state.
TEST_F(BuiltWindowTest, TheWindowItself) {
  EXPECT_EQ(Form1->Name(), "Form1");
  EXPECT_STREQ(Form1->ClassName(), "TForm1");
  EXPECT_EQ(Form1->Caption(), "Дорвелик");
  EXPECT_EQ(Window()->windowTitle().toStdString(), "Дорвелик");
  EXPECT_EQ(Form1->WindowState(), wsMaximized);
  EXPECT_EQ(Form1->Color(), clBtnFace);
  EXPECT_EQ(Form1->Align(), alClient);
  EXPECT_EQ(Form1->Font().Name(), "Comic Sans MS");
  EXPECT_EQ(Form1->Font().Height(), -26);
  EXPECT_EQ(Form1->Font().Charset(), RUSSIAN_CHARSET);
  EXPECT_EQ(Form1->Font().Color(), clBlue);
  EXPECT_EQ(Form1->Font().Style(), kBold);
  // Nothing of the window is visible until the program shows it.
  EXPECT_FALSE(Form1->Showing());
}

// Each row names a label by pointer-to-member, read back through Form1->*row.label. Label13 is the
// one opaque label; kControls gives it its own background colour. Every label has AutoSize on.
TEST_F(BuiltWindowTest, LabelSettings) {
  struct Row {
    TLabel* TForm1::*label;
    TAlignment alignment;
    bool transparent;
  };
  const Row rows[] = {
      {&TForm1::Label1, taCenter, true},        {&TForm1::Label2, taCenter, true},
      {&TForm1::Label3, taCenter, true},        {&TForm1::Label4, taCenter, true},
      {&TForm1::Label5, taLeftJustify, true},   {&TForm1::Label6, taLeftJustify, true},
      {&TForm1::Label7, taLeftJustify, true},   {&TForm1::Label8, taCenter, true},
      {&TForm1::Label9, taLeftJustify, true},   {&TForm1::Label10, taCenter, true},
      {&TForm1::Label11, taLeftJustify, true},  {&TForm1::Label12, taCenter, true},
      {&TForm1::Label13, taLeftJustify, false},
  };
  for (const Row& row : rows) {
    const TLabel* label = Form1->*row.label;
    SCOPED_TRACE(label->Name());
    EXPECT_EQ(label->Alignment(), row.alignment);
    EXPECT_EQ(label->Transparent(), row.transparent);
    EXPECT_TRUE(label->AutoSize());
  }
}

// The letters that look alike but are not: each is checked by code point.
TEST_F(BuiltWindowTest, TextsHoldTheRightCodePoints) {
  // Each character is written as an escape so that a look-alike cannot slip in. The find('O')
  // check rules out a Latin capital O in the button caption.
  EXPECT_EQ(Form1->BitBtn2->Caption(), "\u041E\u006B\u0021");
  EXPECT_EQ(Form1->BitBtn2->Caption().find('O'), std::string::npos);
  EXPECT_EQ(Form1->Label3->Caption(), "\u0078");
  EXPECT_EQ(Form1->Label13->Caption(), "\u0020\u0020<<Дорвелик>>\u0020\u0020");
  // rfind with position 0 is a starts-with test. The size check that follows also requires text
  // after the prefix.
  EXPECT_EQ(Form1->Label5->Caption().rfind("Авторы: ", 0), 0u) << Form1->Label5->Caption();
  EXPECT_GT(Form1->Label5->Caption().size(), std::string("Авторы: ").size());
  EXPECT_FALSE(Form1->Label6->Caption().empty());
}

// ItemIndex -1 means no line is selected. The item height is checked as stored, apart from the
// font.
TEST_F(BuiltWindowTest, InstructionListHasSixLinesAndNoneSelected) {
  const std::vector<std::string> expected = {
      "Инструкция",
      "1). Для начала работы нажмите кнопку \"Начать\"",
      "2). Щ\u0451лкните в белом окошке и введите ответ",
      "3). Подтвердите ответ нажатием кнопки \"\u041Ek!\"",
      "4). Для просмотра оценки нажмите кнопку \"Результат\"",
      "5). Для окончания работы нажмите кнопку \"Выход\"",
  };
  EXPECT_EQ(Form1->ListBox1->Items(), expected);
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), -1);
  EXPECT_EQ(Form1->ListBox1->ItemHeight(), 21);
}

// Ctl3D is off for the answer box, and the box is disabled both in its own flag and in its native
// widget until a series starts.
TEST_F(BuiltWindowTest, AnswerBoxStartsEmptyDisabledAndAsHighAsItsFont) {
  TEdit* edit = Form1->Edit1;
  EXPECT_EQ(edit->Text(), "");
  EXPECT_FALSE(edit->Enabled());
  EXPECT_FALSE(edit->Widget()->isEnabled());
  EXPECT_FALSE(edit->Ctl3D());
  // The stored 59 does not stand: line height plus 6.
  EXPECT_EQ(edit->Height(), QFontMetrics(edit->Font().ToQFont()).height() + 6);
  // The native widget takes the stored left, top and width with the computed height, so the
  // control and its widget agree.
  EXPECT_EQ(edit->Widget()->geometry(), QRect(440, 219, 164, edit->Height()));
  EXPECT_FALSE(Form1->BitBtn2->Widget()->isEnabled());
}

// The six focusable controls are numbered 0 to 5. Tab therefore moves from "Начать" into the
// answer box, then to the confirm button, "Результат", "Выход" and the list.
TEST_F(BuiltWindowTest, TabOrderAsStored) {
  EXPECT_EQ(Form1->BitBtn1->TabOrder(), 0);
  EXPECT_EQ(Form1->Edit1->TabOrder(), 1);
  EXPECT_EQ(Form1->BitBtn2->TabOrder(), 2);
  EXPECT_EQ(Form1->BitBtn3->TabOrder(), 3);
  EXPECT_EQ(Form1->BitBtn4->TabOrder(), 4);
  EXPECT_EQ(Form1->ListBox1->TabOrder(), 5);
}

// Each label measures as its text in its own font on one line; an empty one
// as a single blank.
TEST_F(BuiltWindowTest, LabelsAreTheSizeOfTheirText) {
  // Controls other than labels are skipped by dynamic_cast. An empty caption is measured as one
  // blank, so an empty label never ends with zero width.
  for (TControl* control : Form1->Controls()) {
    auto* label = dynamic_cast<TLabel*>(control);
    if (!label) continue;
    SCOPED_TRACE(label->Name());
    const QFontMetrics metrics(label->Font().ToQFont());
    const QString text =
        label->Caption().empty() ? QStringLiteral(" ") : QString::fromStdString(label->Caption());
    EXPECT_EQ(label->Width(), metrics.horizontalAdvance(text));
    EXPECT_EQ(label->Height(), metrics.height());
  }
}

// Label8 and Label10 share the same font in kControls, so their blanks are equally wide. Label12's
// font has a larger height, so its blank is wider.
TEST_F(BuiltWindowTest, EmptyResultLabelsHaveTheSizeOfOneBlank) {
  for (TLabel* label : {Form1->Label8, Form1->Label10, Form1->Label12}) {
    SCOPED_TRACE(label->Name());
    EXPECT_EQ(label->Caption(), "");
    const QFontMetrics metrics(label->Font().ToQFont());
    EXPECT_EQ(label->Width(), metrics.horizontalAdvance(QLatin1Char(' ')));
    EXPECT_GT(label->Width(), 0);
    EXPECT_EQ(label->Height(), metrics.height());
  }
  // Label12's font is larger, and so is its blank.
  EXPECT_GT(Form1->Label12->Width(), Form1->Label8->Width());
  EXPECT_EQ(Form1->Label8->Width(), Form1->Label10->Width());
}

// A centred label keeps its left edge and grows to the right; it does not
// stay centred on its old middle.
TEST_F(BuiltWindowTest, LabelKeepsItsLeftEdgeWhenItsTextGrows) {
  // Here the window is shown before measuring, unlike the tests above. The clock is set before
  // each press of "Начать" so that the draw puts a known number on Label4.
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  TLabel* label = Form1->Label4;
  const int left = label->Left();
  const int top = label->Top();
  const int oneDigit = label->Width();

  // Under kDraws10x2, Label4 shows "10". Its width becomes the advance of two digits, while the
  // left edge stays fixed.
  clock_.Set(kDraws10x2);
  Click(Form1->BitBtn1);
  ASSERT_EQ(label->Caption(), "10");
  EXPECT_EQ(label->Left(), left);
  EXPECT_EQ(label->Top(), top);
  EXPECT_GT(label->Width(), oneDigit);
  EXPECT_EQ(label->Width(),
            QFontMetrics(label->Font().ToQFont()).horizontalAdvance(QStringLiteral("10")));

  // Under kDraws0x0, the caption returns to one digit, and the width shrinks back to oneDigit at
  // the same left edge. This shows the width follows the text in both directions.
  clock_.Set(kDraws0x0);
  Click(Form1->BitBtn1);
  ASSERT_EQ(label->Caption(), "0");
  EXPECT_EQ(label->Left(), left);
  EXPECT_EQ(label->Width(), oneDigit);
}

// The client widget covers the window from its origin. Image1 is aligned to the client, so its
// extents equal the client's and do not depend on the picture's own size.
TEST_F(BuiltWindowTest, BackgroundPictureFillsTheClientArea) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  QWidget* client = Form1->ClientWidget();
  EXPECT_EQ(client->geometry(), QRect(QPoint(0, 0), Window()->size()));
  const TImage* image = Form1->Image1;
  EXPECT_EQ(image->Align(), alClient);
  EXPECT_EQ(image->Left(), 0);
  EXPECT_EQ(image->Top(), 0);
  EXPECT_EQ(image->Width(), client->width());
  EXPECT_EQ(image->Height(), client->height());
  EXPECT_TRUE(image->AutoSize());
  EXPECT_TRUE(image->Center());
  EXPECT_TRUE(image->Stretch());
  // The banner keeps its own box.
  EXPECT_FALSE(Form1->Image2->AutoSize() || Form1->Image2->Center() || Form1->Image2->Stretch());
}

// BitBtn1 and ListBox1 are compared against the same left, top, width and height as their rows in
// kControls.
TEST_F(BuiltWindowTest, ShownMaximised) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  EXPECT_TRUE(Window()->isMaximized());
  EXPECT_TRUE(Form1->Showing());
  // Native controls lie where the description puts them.
  EXPECT_EQ(Form1->BitBtn1->Widget()->geometry(), QRect(18, 488, 159, 41));
  EXPECT_EQ(Form1->ListBox1->Widget()->geometry(), QRect(608, 360, 433, 145));
}

// Shutdown destroys the window with everything it holds; so does deleting it.
TEST_F(BuiltWindowTest, DeletingTheWindowTakesItsControlsAlong) {
  // QPointer becomes null when its QObject is destroyed, so isNull() proves that both the window
  // and the button went with the form.
  QPointer<QWidget> window = Window();
  QPointer<QWidget> button = Form1->BitBtn1->Widget();
  // Form1 is reset right after the delete, so the global no longer points at the freed form.
  delete Form1;
  Form1 = nullptr;
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(button.isNull());
  // After the delete, the application owns no components at all.
  EXPECT_TRUE(Application->Components().empty());
}

// CreateForm assigns the new form through its reference argument. With no main form left, it
// becomes the main form.
TEST_F(BuiltWindowTest, DeletingTheMainFormForgetsIt) {
  delete Form1;
  Form1 = nullptr;
  EXPECT_EQ(Application->MainForm(), nullptr);
  // The next form created is then the main form, and closing it ends the program.
  Application->CreateForm(Form1);
  EXPECT_EQ(Application->MainForm(), Form1);
}

}  // namespace

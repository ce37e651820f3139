// SPDX-License-Identifier: MIT
// Settings the drill's own description leaves out or stores in one way only,
// and what the reader makes of them. Each row starts from the real
// description, changes one setting, builds a fresh TForm1 from the result as
// the program builds its window, and looks at what came of it. Then the
// tables of settings behind the reader, class by class.
#include <QLineEdit>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "description_tree.h"
#include "drill_window_fixture.h"

namespace {

struct AcceptedSetting {
  const char* name;
  std::function<void(FormObject&)> change;
  // What the setting did; empty where it only has to be taken.
  std::function<void(const TForm1&)> check;
};

int MaxLengthOf(const TEdit& edit) { return static_cast<QLineEdit*>(edit.Widget())->maxLength(); }

const AcceptedSetting kAcceptedSettings[] = {
    // The one value the layer holds these to.
    {"LayoutTop", [](FormObject& f) { Set(Child(f, "Label5"), "Layout", FormIdent{"tlTop"}); }, {}},
    {"NoWordWrap", [](FormObject& f) { Set(Child(f, "Label5"), "WordWrap", false); }, {}},
    {"ButtonKindCustom",
     [](FormObject& f) { Set(Child(f, "BitBtn1"), "Kind", FormIdent{"bkCustom"}); },
     {}},
    {"NotTheDefaultButton", [](FormObject& f) { Set(Child(f, "BitBtn1"), "Default", false); }, {}},
    {"NotTheCancelButton", [](FormObject& f) { Set(Child(f, "BitBtn1"), "Cancel", false); }, {}},
    // Read and dropped, whatever they say.
    {"ParentCtl3DTrue", [](FormObject& f) { Set(Child(f, "Edit1"), "ParentCtl3D", true); }, {}},
    {"ParentBiDiModeTrue",
     [](FormObject& f) { Set(Child(f, "Edit1"), "ParentBiDiMode", true); },
     {}},
    {"OldCreateOrderTrue", [](FormObject& f) { Set(f, "OldCreateOrder", true); }, {}},
    {"OtherDesignSize", [](FormObject& f) { Set(f, "DesignSize.Width", -5); }, {}},
    // Settings that take effect.
    {"NoLimitOnTheAnswer", [](FormObject& f) { Set(Child(f, "Edit1"), "MaxLength", 0); },
     [](const TForm1& form) { EXPECT_EQ(MaxLengthOf(*form.Edit1), QLineEdit().maxLength()); }},
    {"ShortAnswers", [](FormObject& f) { Set(Child(f, "Edit1"), "MaxLength", 3); },
     [](const TForm1& form) { EXPECT_EQ(MaxLengthOf(*form.Edit1), 3); }},
    {"AnswerGiven", [](FormObject& f) { Set(Child(f, "Edit1"), "Text", FormString{"42"}); },
     [](const TForm1& form) { EXPECT_EQ(form.Edit1->Text(), "42"); }},
    {"AnswerBoxOutOfTheTabOrder", [](FormObject& f) { Set(Child(f, "Edit1"), "TabStop", false); },
     [](const TForm1& form) { EXPECT_FALSE(form.Edit1->TabStop()); }},
    {"NoAnchors", [](FormObject& f) { Set(Child(f, "Edit1"), "Anchors", FormSet{}); },
     [](const TForm1& form) { EXPECT_EQ(form.Edit1->Anchors(), 0); }},
    {"EveryAnchor",
     [](FormObject& f) {
       Set(Child(f, "Edit1"), "Anchors", FormSet{{"akBottom", "akRight", "akTop", "akLeft"}});
     },
     [](const TForm1& form) {
       EXPECT_EQ(form.Edit1->Anchors(), akLeft | akTop | akRight | akBottom);
     }},
    {"PlainFont", [](FormObject& f) { Set(Child(f, "Label5"), "Font.Style", FormSet{}); },
     [](const TForm1& form) { EXPECT_EQ(form.Label5->Font().Style(), 0); }},
    {"EveryFontStyle",
     [](FormObject& f) {
       Set(Child(f, "Label5"), "Font.Style",
           FormSet{{"fsStrikeOut", "fsUnderline", "fsItalic", "fsBold"}});
     },
     [](const TForm1& form) {
       EXPECT_EQ(form.Label5->Font().Style(), fsBold | fsItalic | fsUnderline | fsStrikeOut);
     }},
    {"DefaultCharset",
     [](FormObject& f) { Set(Child(f, "Label5"), "Font.Charset", FormIdent{"DEFAULT_CHARSET"}); },
     [](const TForm1& form) { EXPECT_EQ(form.Label5->Font().Charset(), DEFAULT_CHARSET); }},
    {"ColourAsNumber", [](FormObject& f) { Set(Child(f, "Label13"), "Color", 0x00FF00); },
     [](const TForm1& form) { EXPECT_EQ(form.Label13->Color(), TColor{0x00FF00}); }},
    {"FontColourAsNumber", [](FormObject& f) { Set(Child(f, "Label13"), "Font.Color", 0x0000FF); },
     [](const TForm1& form) { EXPECT_EQ(form.Label13->Font().Color(), TColor{0x0000FF}); }},
    {"RightJustifiedLabel",
     [](FormObject& f) { Set(Child(f, "Label5"), "Alignment", FormIdent{"taRightJustify"}); },
     [](const TForm1& form) { EXPECT_EQ(form.Label5->Alignment(), taRightJustify); }},
    {"OpaqueLabel", [](FormObject& f) { Set(Child(f, "Label5"), "Transparent", false); },
     [](const TForm1& form) { EXPECT_FALSE(form.Label5->Transparent()); }},
    {"LabelOfFixedSize", [](FormObject& f) { Set(Child(f, "Label5"), "AutoSize", false); },
     [](const TForm1& form) {
       EXPECT_FALSE(form.Label5->AutoSize());
       EXPECT_EQ(form.Label5->Width(), 580);
     }},
    {"HiddenLabel", [](FormObject& f) { Set(Child(f, "Label5"), "Visible", false); },
     [](const TForm1& form) { EXPECT_FALSE(form.Label5->Visible()); }},
    {"ClickableLabel",
     [](FormObject& f) { Set(Child(f, "Label5"), "OnClick", FormIdent{"BitBtn3Click"}); },
     [](const TForm1& form) { EXPECT_TRUE(form.Label5->OnClick); }},
    {"BannerAlongTheTop",
     [](FormObject& f) { Set(Child(f, "Image2"), "Align", FormIdent{"alTop"}); },
     [](const TForm1& form) { EXPECT_EQ(form.Image2->Align(), alTop); }},
    {"BackgroundUnstretched", [](FormObject& f) { Set(Child(f, "Image1"), "Stretch", false); },
     [](const TForm1& form) {
       EXPECT_FALSE(form.Image1->Stretch());
       EXPECT_TRUE(form.Image1->Center());
     }},
    {"WindowNotMaximized", [](FormObject& f) { Set(f, "WindowState", FormIdent{"wsNormal"}); },
     [](const TForm1& form) { EXPECT_EQ(form.WindowState(), wsNormal); }},
};

class AcceptedSettingTest : public DrillWindowTest,
                            public ::testing::WithParamInterface<AcceptedSetting> {};

TEST_P(AcceptedSettingTest, IsTakenAsTheLayerReadsIt) {
  FormObject tree = RealTree();
  GetParam().change(tree);
  auto form = std::make_unique<TForm1>(nullptr);
  try {
    ApplyFormObject(*form, tree);
    form->Loaded();
  } catch (const Exception& e) {
    FAIL() << e.ClassName() << ": " << e.Message();
  }
  if (GetParam().check) GetParam().check(*form);
}

INSTANTIATE_TEST_SUITE_P(Rows, AcceptedSettingTest, ::testing::ValuesIn(kAcceptedSettings),
                         [](const auto& instance) { return std::string(instance.param.name); });

// --- The tables -----------------------------------------------------------------

// A fresh object of each class the description may create, and the window.
struct ClassRow {
  const char* name;
  std::unique_ptr<TControl> (*create)();
};

template <class Control>
std::unique_ptr<TControl> Create() {
  return std::make_unique<Control>(nullptr);
}

const ClassRow kClasses[] = {
    {"TLabel", Create<TLabel>},     {"TImage", Create<TImage>},   {"TEdit", Create<TEdit>},
    {"TListBox", Create<TListBox>}, {"TBitBtn", Create<TBitBtn>}, {"TForm", Create<TForm>},
};

// A class names each setting once along its chain of tables, or a later
// entry would never be found. The one repetition allowed takes a base class's
// setting away, and it must have one to take.
TEST(SettingTables, NameEachSettingOnceAlongAClassChain) {
  for (const ClassRow& row : kClasses) {
    SCOPED_TRACE(row.name);
    const auto control = row.create();
    std::set<std::string_view> below;  // in the base classes' tables
    std::vector<const PropertyTable*> chain;
    for (const PropertyTable* table = &control->Properties(); table; table = table->Base()) {
      chain.insert(chain.begin(), table);
    }
    for (const PropertyTable* table : chain) {
      std::set<std::string_view> own;
      for (const Property& property : table->Own()) {
        SCOPED_TRACE(std::string(property.Name()));
        EXPECT_TRUE(own.insert(property.Name()).second) << "named twice in one table";
        const bool inABase = below.count(property.Name()) > 0;
        EXPECT_EQ(inABase, property.Use() == PropertyUse::kAbsent)
            << (inABase ? "repeats a base class's setting" : "takes away what no base has");
      }
      below.insert(own.begin(), own.end());
    }
  }
}

class NoHandlers final : public PropertyContext {
 public:
  TNotifyEvent ResolveEvent(std::string_view name) const override {
    ADD_FAILURE() << "handler " << name << " looked up for a value of the wrong kind";
    return {};
  }
};

// Which stored kinds of value each way of reading takes.
bool Takes(PropertyKind kind, const FormValue& value) {
  switch (kind) {
    case PropertyKind::kInteger:
      return std::holds_alternative<std::int32_t>(value);
    case PropertyKind::kBoolean:
      return std::holds_alternative<bool>(value);
    case PropertyKind::kString:
      return std::holds_alternative<FormString>(value);
    case PropertyKind::kName:
    case PropertyKind::kEvent:
      return std::holds_alternative<FormIdent>(value);
    case PropertyKind::kNameSet:
      return std::holds_alternative<FormSet>(value);
    case PropertyKind::kColor:
      return std::holds_alternative<std::int32_t>(value) ||
             std::holds_alternative<FormIdent>(value);
    case PropertyKind::kStringList:
      return std::holds_alternative<FormStringList>(value);
    case PropertyKind::kBinary:
      return std::holds_alternative<FormBinary>(value);
  }
  return false;
}

// Every setting, also one that is only checked and dropped, refuses a value of
// a kind its entry does not say it reads, so that a damaged description is
// never taken for a good one.
TEST(SettingTables, EverySettingRefusesAValueOfAnotherKind) {
  const struct {
    const char* kind;
    FormValue value;
  } kEveryKind[] = {
      {"number", std::int32_t{7}}, {"text", FormString{"x"}}, {"identifier", FormIdent{"x"}},
      {"boolean", true},           {"set", FormSet{{"x"}}},   {"list", FormStringList{{"x"}}},
      {"bytes", FormBinary{{7}}},
  };
  const NoHandlers context;
  for (const ClassRow& row : kClasses) {
    SCOPED_TRACE(row.name);
    const auto control = row.create();
    const PropertyTable& properties = control->Properties();
    for (const PropertyTable* table = &properties; table; table = table->Base()) {
      for (const Property& own : table->Own()) {
        const Property* property = properties.Find(own.Name());
        if (property != &own) continue;  // a derived class took it away
        SCOPED_TRACE(std::string(property->Name()));
        for (const auto& [kind, value] : kEveryKind) {
          if (Takes(property->Kind(), value)) continue;
          SCOPED_TRACE(kind);
          try {
            property->Apply(*control, value, context);
            ADD_FAILURE() << "taken";
          } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), kInvalidPropertyValue);
          }
        }
      }
    }
  }
}

}  // namespace

// SPDX-License-Identifier: MIT
#include "platform/controls/edit.h"

#include <QFont>
#include <QFontMetrics>

#include "platform/controls/edit_widget.h"

TEdit::TEdit(TComponent* owner) : TWinControl(owner), edit_(new EditWidget) {
  SetWidget(edit_);
  edit_->setFocusPolicy(Qt::StrongFocus);
  SetColor(clWindow);
  ApplyLook();
}

namespace {

// A QString may hold half of a surrogate pair, pasted from another program.
// UTF-8 has no form for it, and Qt's own conversion would write a "?" that
// reads as typed; U+FFFD says that a character was lost.
std::string ToUtf8(QString text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
    } else if (text[i].isSurrogate()) {
      text[i] = QChar::ReplacementCharacter;
    }
  }
  return text.toStdString();
}

}  // namespace

std::string TEdit::Text() const { return ToUtf8(edit_->text()); }

void TEdit::SetText(const std::string& text) { edit_->setText(QString::fromStdString(text)); }

void TEdit::ApplyLook() {
  ApplyColorsToWidget();
  edit_->SetFrameColor(ToQColor(clWindowFrame));
  edit_->SetFlat(!ctl3D_);
}

int TEdit::OneLineHeight() const {
  // Line height plus room for the frame and the platform's thin borders, in
  // output pixels like the rest of the layout, then in the window's.
  const int outputHeight = QFontMetrics(Font().ToOutputQFont()).height() + 6;
  return Font().OutputScale().ToWindowPixels(outputHeight);
}

void TEdit::AdjustHeight() {
  if (Loading() || !autoSize_) return;
  SetBounds(Left(), Top(), Width(), OneLineHeight());
}

void TEdit::FontChanged() {
  if (Loading()) return;  // the finished font comes in Loaded
  // Whatever the pupil types must show, so here Qt may fall back to other
  // faces for characters ours lack.
  QFont font = Font().ToQFont();
  font.setStyleStrategy(QFont::PreferDefault);
  edit_->setFont(font);
  ApplyLook();
  AdjustHeight();
}

void TEdit::ColorChanged() { ApplyLook(); }

namespace {

// Texts run left to right only: nothing the drill shows or takes is written in
// a right-to-left script.
constexpr std::pair<std::string_view, Qt::LayoutDirection> kBiDiModeNames[] = {
    {"bdLeftToRight", Qt::LeftToRight}};

}  // namespace

void TEdit::SetCtl3D(bool ctl3D) {
  ctl3D_ = ctl3D;
  ApplyLook();
  AdjustHeight();
}

void TEdit::SetMaxLength(int length) {
  if (length < 0) ThrowInvalidPropertyValue();
  if (length > 0) edit_->setMaxLength(length);  // 0 is no limit
}

const PropertyTable& TEdit::Properties() const {
  using P = PropertiesOf<TEdit>;
  static const Property own[] = {
      P::String("Text", &TEdit::SetText),
      P::Boolean("Ctl3D", &TEdit::SetCtl3D),
      Ignored("ParentCtl3D", PropertyKind::kBoolean, "the box keeps its own settings either way"),
      Ignored("ParentBiDiMode", PropertyKind::kBoolean,
              "the box keeps its own settings either way"),
      P::Name("BiDiMode", kBiDiModeNames,
              [](TEdit& edit, Qt::LayoutDirection direction) {
                edit.edit_->setLayoutDirection(direction);
              }),
      P::Boolean("AutoSize", &TEdit::autoSize_),
      P::Integer("MaxLength", &TEdit::SetMaxLength),
  };
  static const PropertyTable table(&TWinControl::Properties(), own);
  return table;
}

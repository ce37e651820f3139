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
  // Line height plus room for the frame and the platform's thin borders.
  return QFontMetrics(Font().ToQFont()).height() + 6;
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

bool TEdit::SetProperty(std::string_view name, const FormValue& value,
                        const PropertyContext& context) {
  if (name == "Text") {
    SetText(AsString(value));
  } else if (name == "Ctl3D") {
    ctl3D_ = AsBoolean(value);
    ApplyLook();
    AdjustHeight();
  } else if (name == "ParentCtl3D" || name == "ParentBiDiMode") {
    AsBoolean(value);  // the box keeps its own settings either way
  } else if (name == "BiDiMode") {
    if (AsIdent(value) != "bdLeftToRight") ThrowInvalidPropertyValue();
    edit_->setLayoutDirection(Qt::LeftToRight);
  } else if (name == "AutoSize") {
    autoSize_ = AsBoolean(value);
  } else if (name == "MaxLength") {
    const int length = AsInteger(value);
    if (length < 0) ThrowInvalidPropertyValue();
    if (length > 0) edit_->setMaxLength(length);
  } else {
    return TWinControl::SetProperty(name, value, context);
  }
  return true;
}

// Nothing on the window labels the box, so assistive technology reads it by
// its control name.
void TEdit::NameChanged() {
  TWinControl::NameChanged();
  edit_->setAccessibleName(QString::fromStdString(Name()));
}

// SPDX-License-Identifier: MIT
#include "platform/controls/label.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/accessibility/accessibility.h"

namespace {

constexpr std::pair<std::string_view, TAlignment> kAlignmentNames[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};

}  // namespace

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {}

void TLabel::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Invalidate();
  AdjustSize();
  NotifyAccessibleTextChanged(*this);
}

void TLabel::FontChanged() {
  Invalidate();
  AdjustSize();
}

void TLabel::AdjustSize() {
  // While the description is read the stored extents stand; the label
  // measures itself once everything, font included, is in place.
  if (Loading() || !autoSize_) return;
  const QFontMetrics metrics(Font().ToQFont());
  const QString text = caption_.empty() ? QStringLiteral(" ") : QString::fromStdString(caption_);
  const int width = metrics.horizontalAdvance(text);
  SetBounds(Left(), Top(), width, metrics.height());
}

void TLabel::Paint(QPainter& painter) {
  const QRect box(0, 0, Width(), Height());
  if (!transparent_) painter.fillRect(box, ToQColor(Color()));
  painter.setFont(Font().ToQFont());
  painter.setPen(ToQColor(Font().Color()));
  Qt::Alignment flags = Qt::AlignTop;
  switch (alignment_) {
    case taLeftJustify:
      flags |= Qt::AlignLeft;
      break;
    case taRightJustify:
      flags |= Qt::AlignRight;
      break;
    case taCenter:
      flags |= Qt::AlignHCenter;
      break;
  }
  painter.drawText(box, static_cast<int>(flags | Qt::TextSingleLine | Qt::TextExpandTabs),
                   QString::fromStdString(caption_));
}

bool TLabel::SetProperty(std::string_view name, const FormValue& value,
                         const PropertyContext& context) {
  if (name == "Caption") {
    SetCaption(AsString(value));
  } else if (name == "Alignment") {
    alignment_ = AsEnum(value, kAlignmentNames);
  } else if (name == "Transparent") {
    transparent_ = AsBoolean(value);
  } else if (name == "AutoSize") {
    autoSize_ = AsBoolean(value);
  } else if (name == "WordWrap" || name == "Layout") {
    // One line at the top is all we draw; anything else is refused.
    if (name == "WordWrap" ? AsBoolean(value) : AsIdent(value) != "tlTop") {
      ThrowInvalidPropertyValue();
    }
  } else {
    return TGraphicControl::SetProperty(name, value, context);
  }
  return true;
}

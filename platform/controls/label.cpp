// SPDX-License-Identifier: MIT
#include "platform/controls/label.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace {

constexpr std::pair<std::string_view, TAlignment> kAlignmentNames[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};

}  // namespace

// A label's text laid out once for both measuring and painting, so that what
// is painted always fits the label: on one line, line breaks shown as blanks,
// tabs taken on to the next tab stop whatever the alignment. Qt's drawText
// turns tabs into blanks unless the text is left-aligned; its tab stops, every
// eight widths of an "x", are kept.
class LabelLine {
 public:
  LabelLine(const std::string& caption, const QFont& font) : caption_(caption), font_(font) {
    QString text = QString::fromStdString(caption);
    for (QChar& c : text) {
      if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
        c = u' ';
      }
    }
    layout_.setText(text);
    layout_.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTabStopDistance(8 * QFontMetricsF(font).horizontalAdvance(u'x'));
    layout_.setTextOption(option);
    layout_.beginLayout();
    line_ = layout_.createLine();
    layout_.endLayout();
  }

  // The advance, not the ink: a text measures as far as the next text would
  // start. Advances are fractional; rounded, a plain text measures as Qt's
  // font metrics give it.
  int Width() const { return line_.isValid() ? qRound(line_.horizontalAdvance()) : 0; }

  void Draw(QPainter& painter, int left) const { layout_.draw(&painter, QPointF(left, 0)); }

  bool Shows(const std::string& caption, const QFont& font) const {
    return caption == caption_ && font == font_;
  }

 private:
  std::string caption_;
  QFont font_;
  QTextLayout layout_;
  QTextLine line_;
};

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {}

TLabel::~TLabel() = default;

void TLabel::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Invalidate();
  AdjustSize();
  TextChanged();
}

void TLabel::FontChanged() {
  Invalidate();
  AdjustSize();
}

void TLabel::AdjustSize() {
  // While the description is read the stored extents stand; the label
  // measures itself once everything, font included, is in place.
  if (Loading() || !autoSize_) return;
  // Measured, and painted, in output pixels, where the layout is worked out:
  // a text laid out at the window size of the font would run longer or
  // shorter than at the size it is drawn at, by a pixel here and there.
  const QFont font = Font().ToOutputQFont();
  const PixelScale& scale = Font().OutputScale();
  // An empty text measures as one blank.
  auto text = std::make_unique<LabelLine>(caption_.empty() ? std::string(" ") : caption_, font);
  SetBounds(Left(), Top(), scale.ToWindowPixels(text->Width()),
            scale.ToWindowPixels(QFontMetrics(font).height()));
  // The line just laid out is the one the next paint draws: kept, it need not
  // be shaped a second time.
  paintedLine_ = std::move(text);
}

void TLabel::Paint(QPainter& painter) {
  const QRect box(0, 0, Width(), Height());
  if (!transparent_) painter.fillRect(box, ToQColor(Color()));
  const QFont font = Font().ToOutputQFont();
  painter.setFont(font);
  painter.setPen(ToQColor(Font().Color()));
  if (!paintedLine_ || !paintedLine_->Shows(caption_, font)) {
    paintedLine_ = std::make_unique<LabelLine>(caption_, font);
  }
  const LabelLine& text = *paintedLine_;
  // In output pixels, as measured. At a scale of 2 this leaves the device's
  // own pixels, and the glyphs are drawn as on X11 at twice the resolution.
  const PixelScale& scale = Font().OutputScale();
  if (!scale.IsOne()) painter.scale(1 / scale.Value(), 1 / scale.Value());
  const int width = scale.ToOutputPixels(box.width());
  int left = 0;
  if (alignment_ == taRightJustify) {
    left = width - text.Width();
  } else if (alignment_ == taCenter) {
    left = (width - text.Width()) / 2;
  }
  text.Draw(painter, left);
}

const PropertyTable& TLabel::Properties() const {
  using P = PropertiesOf<TLabel>;
  static const Property own[] = {
      P::String("Caption", &TLabel::SetCaption),
      P::Name("Alignment", kAlignmentNames, &TLabel::alignment_),
      P::Boolean("Transparent", &TLabel::transparent_),
      P::Boolean("AutoSize", &TLabel::autoSize_),
      OnlyValue("WordWrap", false, "one line is all we draw"),
      OnlyValue("Layout", FormIdent{"tlTop"}, "the line is drawn at the top"),
  };
  static const PropertyTable table(&TGraphicControl::Properties(), own);
  return table;
}

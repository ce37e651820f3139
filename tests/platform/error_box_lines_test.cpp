// SPDX-License-Identifier: MIT
// The error box's text laid out for a bounded box: long words broken, the
// input shortened with a mark once the lines run out, the input isolated so
// that right-to-left text leaves the sentence around it alone.
#include "platform/shell/error_box_lines.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

#include "platform/shell/visible_input.h"
#include "shell_fixture.h"

namespace {

using namespace Qt::StringLiterals;

const QString kTail = u"' is not a valid integer value."_s;

ErrorTextParts Quoted(const QString& input) { return {u"'"_s, input, kTail}; }

QString Repeated(const QString& unit, qsizetype total) {
  QString text;
  while (text.size() + unit.size() <= total) text += unit;
  return text;
}

// What the layout adds that draws nothing: isolates, left-to-right marks,
// and the break chances around the shortening mark. The input's own are
// all shown as stand-ins.
bool IsAddedControl(QChar c) {
  return (c.unicode() >= 0x2066 && c.unicode() <= 0x2069) || c == QChar(kLeftToRightMark) ||
         c == QChar(0x200B);
}

QString WithoutIsolates(QString text) {
  text.removeIf(IsAddedControl);
  return text;
}

// Qt's message box lays a selectable text out as a text document, which
// gives each line the direction of its own first strong character.
bool EveryLineLeftToRight(const QString& shown) {
  QTextDocument document;
  document.setPlainText(shown);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.textDirection() != Qt::LeftToRight) return false;
  }
  return true;
}

class ErrorBoxLinesTest : public ShellTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ShellTest::SetUp());
    font_ = QApplication::font();
  }
  QFont font_;
};

// A word far wider than the box, with no blank to break at, is broken
// anywhere; nothing is lost and the closing quote and the sentence remain.
TEST_F(ErrorBoxLinesTest, BreaksAWordWiderThanTheLine) {
  constexpr int kWidth = 400;
  const ErrorTextParts parts = Quoted(QString(32767, u'7'));
  const ErrorBoxLines lines = LayOutErrorText(parts, font_, kWidth, 100000);
  const QFontMetrics metrics(font_);

  EXPECT_FALSE(lines.shortened);
  const QStringList shown = lines.shown.split(u'\n');
  EXPECT_EQ(shown.size(), lines.lineCount);
  EXPECT_GE(shown.size(), metrics.horizontalAdvance(parts.input) / kWidth);
  for (const QString& line : shown) {
    EXPECT_LE(metrics.horizontalAdvance(WithoutIsolates(line)), kWidth) << line.toStdString();
  }
  EXPECT_EQ(WithoutIsolates(shown.join(QString())), parts.before + parts.input + parts.after);
  EXPECT_TRUE(lines.shown.endsWith(kTail));
  EXPECT_EQ(lines.spoken, parts.before + parts.input + parts.after);
}

struct ShortenCase {
  const char* name;
  QString input;
};

// Texts that make far more lines than a screen holds: kept to the lines
// allowed, the start and the end of the input shown around a mark that
// counts what is left out, the program's words whole.
TEST_F(ErrorBoxLinesTest, ShortensTheInputInItsMiddleWithAMark) {
  const ShortenCase cases[] = {
      {"NumbersWithBlanks", Repeated(u"77 "_s, 32767)},
      {"PastedLines", Repeated(u"1234567890\n"_s, 300 * 11)},
      {"Nuls", QString(32767, QChar(0))},
  };
  constexpr int kMaxLines = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ErrorBoxLines lines = LayOutErrorText(Quoted(c.input), font_, 300, kMaxLines);
    EXPECT_TRUE(lines.shortened);
    EXPECT_LE(lines.lineCount, kMaxLines);
    EXPECT_EQ(lines.shown.count(u'\n') + 1, lines.lineCount);

    const QString flat = WithoutIsolates(QString(lines.shown).remove(u'\n'));
    static const QRegularExpression kMarked(
        u"^'(.*)\\[…\u00A0(\\d+)\u00A0characters\u00A0left\u00A0out\u00A0…\\](.*)$"_s,
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = kMarked.match(flat);
    ASSERT_TRUE(match.hasMatch()) << flat.toStdString();
    const ControlPictures pictures = ControlPicturesFor(font_);
    const QString visible = VisibleInput(c.input, pictures);
    const QString head = match.captured(1);
    const QString tail = match.captured(3);
    ASSERT_TRUE(tail.endsWith(kTail));
    const QString tailOfInput = tail.chopped(kTail.size());
    EXPECT_FALSE(head.isEmpty());
    EXPECT_TRUE(visible.startsWith(head));
    EXPECT_TRUE(visible.endsWith(tailOfInput));
    // The mark counts the characters of the input, not of their stand-ins.
    qsizetype headCount = 0;
    while (VisibleInput(c.input.left(headCount), pictures).size() < head.size()) ++headCount;
    qsizetype tailCount = 0;
    while (VisibleInput(c.input.right(tailCount), pictures).size() < tailOfInput.size())
      ++tailCount;
    EXPECT_EQ(VisibleInput(c.input.left(headCount), pictures), head);
    EXPECT_EQ(VisibleInput(c.input.right(tailCount), pictures), tailOfInput);
    EXPECT_EQ(headCount + tailCount + match.captured(2).toInt(), c.input.size());
    // The mark stands whole on one line.
    static const QRegularExpression kMark(
        u"\\[…\u00A0\\d+\u00A0characters\u00A0left\u00A0out\u00A0…\\]"_s);
    const QStringList shownLines = lines.shown.split(u'\n');
    EXPECT_TRUE(std::any_of(shownLines.begin(), shownLines.end(),
                            [](const QString& line) { return line.contains(kMark); }));
    // The screen reader still gets all of it.
    EXPECT_EQ(lines.spoken, u"'"_s + visible + kTail);
  }
}

// Shortening cuts between characters: never inside a stand-in such as
// "<U+200B>", never between the halves of a surrogate pair.
TEST_F(ErrorBoxLinesTest, ShortensBetweenWholeCharacters) {
  for (const QString& unit : {u"\u200B"_s, u"\U0001F600"_s, u"\u05E9"_s}) {
    const QString input = Repeated(unit, 6000);
    const ErrorBoxLines lines = LayOutErrorText(Quoted(input), font_, 300, 20);
    ASSERT_TRUE(lines.shortened);
    const QString visibleUnit = VisibleInput(unit, ControlPicturesFor(font_));
    const QString flat = WithoutIsolates(QString(lines.shown).remove(u'\n'));
    const qsizetype mark = flat.indexOf(u"[…"_s);
    ASSERT_GT(mark, 1);
    const QString head = flat.mid(1, mark - 1);
    EXPECT_EQ(head, Repeated(visibleUnit, head.size())) << head.toStdString();
  }
}

// x of each character of TEXT as the box lays it out: one line of a text
// document that picks its direction by itself.
std::vector<qreal> CharacterX(const QString& text, const QFont& font) {
  QTextDocument document;
  document.setDefaultFont(font);
  document.setPlainText(text);
  document.documentLayout();  // lays the document out
  const QTextLine line = document.begin().layout()->lineAt(0);
  std::vector<qreal> x;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) x.push_back(line.cursorToX(i));
  return x;
}

struct DirectionCase {
  const char* name;
  QString input;
};

// Whatever direction the input runs, the program's sentence keeps reading
// left to right: the opening quote leftmost, and each character of the
// sentence after it to the right of the one before.
TEST_F(ErrorBoxLinesTest, IsolatesTheInputFromTheSentence) {
  const DirectionCase cases[] = {
      {"RightToLeftOverride", u"\u202Eabc"_s},
      {"RightToLeftEmbeddingUnclosed", u"\u202B12"_s},
      {"Hebrew", u"\u05E9\u05DC\u05D5\u05DD"_s},
      {"HebrewThenDigits", u"\u05D0 5"_s},
      {"Arabic", u"\u0633\u0644\u0627\u0645 \u0661\u0662"_s},
      {"RightToLeftMark", u"\u200F7"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ErrorBoxLines lines = LayOutErrorText(Quoted(c.input), font_, 2000, 10);
    ASSERT_EQ(lines.lineCount, 1);
    EXPECT_TRUE(EveryLineLeftToRight(lines.shown));
    EXPECT_EQ(QString(lines.shown).remove(QChar(kLeftToRightMark)),
              u"'"_s + QChar(kFirstStrongIsolate) +
                  VisibleInput(c.input, ControlPicturesFor(font_)) + QChar(kPopDirectionalIsolate) +
                  kTail);
    const std::vector<qreal> x = CharacterX(lines.shown, font_);
    const qsizetype quote = lines.shown.indexOf(u'\'');
    for (qsizetype i = quote + 1; i < lines.shown.size(); ++i) EXPECT_LE(x[quote], x[i]) << i;
    const qsizetype sentence = lines.shown.size() - kTail.size();
    for (qsizetype i = sentence; i + 1 < lines.shown.size(); ++i) {
      EXPECT_LT(x[i], x[i + 1]) << "character " << i - sentence << " of the sentence";
    }
  }
}

// A line break inside the input closes its isolate and opens it again in
// the direction it had, so that every line is balanced; and every line
// starts left to right, also when a text document lays it out on its own.
TEST_F(ErrorBoxLinesTest, ReopensTheIsolateOnEveryLine) {
  const QString hebrew = QString(3000, QChar(0x05D0));
  const ErrorBoxLines lines = LayOutErrorText(Quoted(hebrew), font_, 300, 1000);
  EXPECT_TRUE(EveryLineLeftToRight(lines.shown));
  const QStringList shown = lines.shown.split(u'\n');
  ASSERT_GT(shown.size(), 2);
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const QString& line = shown[i];
    const auto opened = std::count_if(line.begin(), line.end(), [](QChar c) {
      return c.unicode() >= 0x2066 && c.unicode() <= 0x2068;
    });
    EXPECT_EQ(opened, line.count(QChar(kPopDirectionalIsolate))) << "line " << i;
    if (i > 0) {
      EXPECT_EQ(line.mid(1, 1), QChar(0x2067)) << "line " << i;
    }
  }
}

TEST_F(ErrorBoxLinesTest, ProgramTextAloneIsNeverShortened) {
  const ErrorBoxLines lines = LayOutErrorText({Repeated(u"word "_s, 5000), {}, {}}, font_, 300, 3);
  EXPECT_FALSE(lines.shortened);
  EXPECT_GT(lines.lineCount, 3);
  EXPECT_EQ(lines.shown.indexOf(QChar(kFirstStrongIsolate)), -1);
}

// The start-up failure text comes in two lines of its own.
TEST_F(ErrorBoxLinesTest, KeepsTheProgramsOwnLineBreaks) {
  const ErrorBoxLines lines = LayOutErrorText(
      {u"Exception EReadError at 0040.\r\nStream read error.\nLast\rline"_s, {}, {}}, font_, 400,
      10);
  EXPECT_EQ(lines.shown, u"Exception EReadError at 0040.\nStream read error.\nLast\nline"_s);
  EXPECT_EQ(lines.lineCount, 4);
}

struct SplitCase {
  const char* name;
  std::string text;
  TextSpan span;
  ErrorTextParts parts;
};

TEST(SplitErrorText, CutsAtTheSpanOrNotAtAll) {
  const SplitCase cases[] = {
      {"Quoted", "'ab' x", {1, 2}, {"'", "ab", "' x"}},
      {"EmptyInput", "'' x", {1, 0}, {"'' x", "", ""}},
      {"NoSpan", "Out of memory", {}, {"Out of memory", "", ""}},
      {"Cyrillic", "'пять' x", {1, 8}, {"'", u"пять"_s, "' x"}},
      {"PastTheEnd", "'ab'", {1, 9}, {"'ab'", "", ""}},
      {"OffsetPastTheEnd", "'ab'", {7, 0}, {"'ab'", "", ""}},
      {"HugeLength", "'ab'", {1, std::string::npos}, {"'ab'", "", ""}},
      {"InsideACharacter", "'пять'", {2, 2}, {u"'пять'"_s, "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ErrorTextParts parts = SplitErrorText(c.text, c.span);
    EXPECT_EQ(parts.before, c.parts.before);
    EXPECT_EQ(parts.input, c.parts.input);
    EXPECT_EQ(parts.after, c.parts.after);
  }
}

}  // namespace

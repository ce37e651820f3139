// SPDX-License-Identifier: MIT
// An error while painting, wherever it arises: in a label, a button, the
// answer box, the window's surface or a picture. Each time the error box
// appears once, after the paint is done, never from inside it, and what else
// is on the window still paints.
#include <QPainter>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "../support/loop_helpers.h"
#include "drill_window_fixture.h"
#include "platform/controls/button_widget.h"
#include "platform/controls/edit_widget.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/streams/picture_payload.h"

namespace {

// Fails its first paint, then paints as usual.
struct FailOnce {
  std::string what;
  bool failed = false;
  void Now() {
    if (failed) return;
    failed = true;
    throw EConvertError(what);
  }
};

class FailingLabel final : public TLabel {
 public:
  FailingLabel(TComponent* owner, FailOnce& fault) : TLabel(owner), fault_(fault) {}
  void Paint(QPainter& painter) override {
    fault_.Now();
    TLabel::Paint(painter);
  }

 private:
  FailOnce& fault_;
};

// Fails where the surface asks the painted controls whether one covers the
// area, outside any one control's paint.
class FailingCoverLabel final : public TLabel {
 public:
  FailingCoverLabel(TComponent* owner, FailOnce& fault) : TLabel(owner), fault_(fault) {}
  bool CoversItsBox() const override {
    fault_.Now();
    return false;
  }

 private:
  FailOnce& fault_;
};

class FailingButton final : public ButtonWidget {
 public:
  FailingButton(QWidget* parent, FailOnce& fault) : ButtonWidget(parent), fault_(fault) {}

 protected:
  void PaintFace(QPainter& painter) override {
    fault_.Now();
    ButtonWidget::PaintFace(painter);
  }

 private:
  FailOnce& fault_;
};

class FailingEdit final : public EditWidget {
 public:
  FailingEdit(QWidget* parent, FailOnce& fault) : EditWidget(parent), fault_(fault) {
    SetFlat(true);
  }

 protected:
  void PaintFrame(QPainter& painter) override {
    fault_.Now();
    EditWidget::PaintFrame(painter);
  }

 private:
  FailOnce& fault_;
};

// A painted control that counts its paints: the witness that the rest of the
// window still paints. Created after the failing one, so that it comes later
// in the surface's painting order.
class CountingLabel final : public TLabel {
 public:
  using TLabel::TLabel;
  void Paint(QPainter& painter) override {
    ++paints;
    TLabel::Paint(painter);
  }
  int paints = 0;
};

// Records each box, and whether anything on the window was painting when it
// was asked for.
class PaintWatchingPresenter final : public MessageBoxPresenter {
 public:
  void Show(const MessageBoxRequest& request) override {
    requests.push_back(request);
    // Qt marks a widget while it hands it a paint event; the painter itself
    // is gone by the time an error is caught.
    QWidgetList widgets = Form1->Widget()->findChildren<QWidget*>();
    widgets.append(Form1->Widget());
    for (QWidget* widget : widgets) {
      if (widget->testAttribute(Qt::WA_WState_InPaintEvent)) openedWhilePainting = true;
    }
  }
  std::vector<MessageBoxRequest> requests;
  bool openedWhilePainting = false;
};

TLabel* PlaceLabel(TLabel* label, int left, int top) {
  label->SetParent(Form1);
  label->SetBounds(left, top, 40, 20);
  label->SetCaption("label");
  return label;
}

struct PaintFault {
  const char* where;
  // Puts the failing thing on the window; returns the widget whose paint
  // fails (the surface for painted controls).
  std::function<QWidget*(FailOnce&)> place;
  // Whether the painted controls still paint in the paint that failed; not
  // when the surface itself failed before it reached them.
  bool paintedControlsPaintAlongside = true;
};

const PaintFault kPaintFaults[] = {
    {"label",
     [](FailOnce& fault) {
       PlaceLabel(new FailingLabel(Form1, fault), 700, 20);
       return Form1->ClientWidget();
     }},
    {"surface",
     [](FailOnce& fault) {
       PlaceLabel(new FailingCoverLabel(Form1, fault), 700, 20);
       return Form1->ClientWidget();
     },
     false},
    {"image",
     [](FailOnce& fault) {
       // A picture whose stream is empty: the decoder refuses it at the first
       // paint, which is when pictures are decoded.
       fault.what = "JPEG error #42";
       fault.failed = true;
       auto* image = new TImage(Form1);
       image->SetParent(Form1);
       image->SetBounds(700, 20, 40, 40);
       image->Picture().ReadData(MakePicturePayload("TJPEGImage", {}));
       return Form1->ClientWidget();
     }},
    {"button",
     [](FailOnce& fault) {
       auto* button = new FailingButton(Form1->ClientWidget(), fault);
       button->setText(QStringLiteral("button"));
       button->setGeometry(700, 20, 75, 25);
       button->show();
       return static_cast<QWidget*>(button);
     }},
    {"answer box",
     [](FailOnce& fault) {
       auto* edit = new FailingEdit(Form1->ClientWidget(), fault);
       edit->setGeometry(700, 20, 80, 25);
       edit->show();
       return static_cast<QWidget*>(edit);
     }},
};

class PaintErrorTest : public DrillWindowTest, public ::testing::WithParamInterface<PaintFault> {
 protected:
  void SetUp() override {
    DrillWindowTest::SetUp();
    SetMessageBoxPresenter(&watching_);
  }
  PaintWatchingPresenter watching_;
};

TEST_P(PaintErrorTest, ShowsTheErrorOnceAfterThePaintAndTheRestStillPaints) {
  FailOnce fault{std::string("paint failed in ") + GetParam().where};
  QPointer<QWidget> failing = GetParam().place(fault);
  auto* witness = new CountingLabel(Form1);
  PlaceLabel(witness, 760, 60);
  ASSERT_NO_FATAL_FAILURE(ShowWindow());

  ASSERT_TRUE(WaitUntil([&] { return !watching_.requests.empty(); }));
  EXPECT_EQ(watching_.requests[0].text, fault.what + ".");
  EXPECT_EQ(watching_.requests[0].caption, Application->Title());
  EXPECT_FALSE(watching_.openedWhilePainting);
  if (GetParam().paintedControlsPaintAlongside) {
    EXPECT_GE(witness->paints, 1);
  }
  // The native controls paint on their own whatever failed.
  EXPECT_FALSE(Form1->BitBtn1->Widget()->grab().isNull());

  // Painting again neither fails again nor shows the box a second time.
  const int before = witness->paints;
  ASSERT_NE(failing, nullptr);
  failing->repaint();
  Form1->ClientWidget()->repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(watching_.requests.size(), 1u);
  EXPECT_GT(witness->paints, before);
}

INSTANTIATE_TEST_SUITE_P(Everywhere, PaintErrorTest, ::testing::ValuesIn(kPaintFaults),
                         [](const auto& test) {
                           std::string name = test.param.where;
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

// Two controls that fail in the same paint give one box, not a second box
// opened from inside the first one's loop.
TEST_F(DrillWindowTest, TwoFailuresInOnePaintShowOneBox) {
  PaintWatchingPresenter watching;
  SetMessageBoxPresenter(&watching);
  FailOnce first{"first"};
  FailOnce second{"second"};
  PlaceLabel(new FailingLabel(Form1, first), 700, 20);
  PlaceLabel(new FailingLabel(Form1, second), 700, 60);
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  ASSERT_TRUE(WaitUntil([&] { return first.failed && second.failed; }));
  ASSERT_TRUE(WaitUntil([&] { return !watching.requests.empty(); }));
  QCoreApplication::processEvents();
  ASSERT_EQ(watching.requests.size(), 1u);
  EXPECT_EQ(watching.requests[0].text, "first.");
}

}  // namespace

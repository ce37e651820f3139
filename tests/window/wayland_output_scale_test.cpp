// SPDX-License-Identifier: MIT
// Which of the compositor's outputs is the screen Qt draws on, and its scale:
// found by the name Qt gives the screen, turned with the output, and not
// guessed where the compositor's answer does not fit what Qt draws at.
#include "platform/graphics/wayland_output_scale.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kTurned90 = 1, kFlippedAndTurned270 = 7;

struct ChoiceCase {
  const char* name;
  std::vector<WaylandOutput> outputs;
  const char* screenName;
  QSize logicalSize;
  int devicePixelRatio;
  PixelScale expected;
};

const WaylandOutput kLaptop{40, "eDP-1", {2560, 1600}, 0, 2};
const WaylandOutput kMonitor{41, "HDMI-A-1", {1920, 1080}, 0, 1};

const ChoiceCase kChoices[] = {
    {"OneOutputAtOneAndAHalf",
     {{38, "HEADLESS-1", {1920, 1080}, 0, 2}},
     "HEADLESS-1",
     {1280, 720},
     2,
     {3, 2}},
    {"OneOutputAtTwo",
     {{38, "HEADLESS-1", {1920, 1080}, 0, 2}},
     "HEADLESS-1",
     {960, 540},
     2,
     {2, 1}},
    // A compositor with one output is asked for no name.
    {"OneOutputNamedOtherwise", {{38, "", {1920, 1080}, 0, 2}}, "Screen7", {1280, 720}, 2, {3, 2}},
    {"TheNamedOneOfTwo", {kLaptop, kMonitor}, "eDP-1", {2048, 1280}, 2, {5, 4}},
    {"TheOtherOfTwo", {kLaptop, kMonitor}, "HDMI-A-1", {1920, 1080}, 1, {1, 1}},
    // Without xdg-output Qt names a screen by the registry's number, and its
    // logical size is the mode over the whole buffer scale.
    {"ByTheRegistrysNumber",
     {{40, "", {2560, 1600}, 0, 2}, {41, "", {1920, 1080}, 0, 2}},
     "Screen41",
     {960, 540},
     2,
     {2, 1}},
    // A turned output scans its mode out sideways.
    {"TurnedAQuarter",
     {{38, "DSI-1", {1920, 1080}, kTurned90, 2}},
     "DSI-1",
     {720, 1280},
     2,
     {3, 2}},
    {"FlippedAndTurned",
     {{38, "DSI-1", {1920, 1080}, kFlippedAndTurned270, 2}},
     "DSI-1",
     {720, 1280},
     2,
     {3, 2}},
    // Where the answer is not surely the screen's, the whole ratio Qt draws at.
    {"TwoOutputsNeitherNamedSo", {kLaptop, kMonitor}, "DP-3", {2048, 1280}, 2, {2, 1}},
    {"ABufferScaleQtDoesNotDrawAt", {kLaptop}, "eDP-1", {2048, 1280}, 1, {1, 1}},
    {"NoCurrentMode", {{38, "HEADLESS-1", {}, 0, 2}}, "HEADLESS-1", {1280, 720}, 2, {2, 1}},
    {"NoCompositor", {}, "HEADLESS-1", {1280, 720}, 2, {2, 1}},
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class WaylandOutputScaleTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(WaylandOutputScaleTest, IsTheScaleOfTheOutputQtDrawsOn) {
  const ChoiceCase& c = GetParam();
  const PixelScale scale = OutputScaleOf(c.outputs, QString::fromLatin1(c.screenName),
                                         c.logicalSize, c.devicePixelRatio);
  EXPECT_EQ(scale, c.expected) << scale.outputPixels << "/" << scale.windowPixels;
}

INSTANTIATE_TEST_SUITE_P(Outputs, WaylandOutputScaleTest, testing::ValuesIn(kChoices),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace

// SPDX-License-Identifier: MIT
// The start-up show request: 3 opens maximised, 7 minimised, anything else
// leaves the stored state alone.
#include "platform/shell/show_request.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ShowRequest, OnlyMaximiseAndMinimiseAreActedOn) {
  struct Case {
    int request;
    std::optional<TWindowState> result;  // none: the stored state
  };
  const Case cases[] = {
      {3, wsMaximized}, {7, wsMinimized}, {2, {}}, {10, {}}, {0, {}},
      {-1, {}},         {1, {}},          {6, {}}, {11, {}},
  };
  for (const TWindowState stored : {wsNormal, wsMinimized, wsMaximized}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "stored " << stored << ", request " << c.request);
      EXPECT_EQ(ApplyShowRequest(stored, c.request), c.result.value_or(stored));
    }
  }
}

// Linux hands no request over, so the window opens as stored.
TEST(ShowRequest, TheDesktopRequestIsTheDefaultOne) {
  EXPECT_EQ(StartupShowRequest(), 10);
  EXPECT_EQ(ApplyShowRequest(wsMaximized, StartupShowRequest()), wsMaximized);
}

}  // namespace

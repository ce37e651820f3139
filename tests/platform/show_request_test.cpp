// SPDX-License-Identifier: MIT
// The start-up show request: 3 opens maximised, 7 minimised, anything else
// leaves the stored state alone.
#include <gtest/gtest.h>

#include "platform/show_request.h"

namespace {

TEST(ShowRequest, OnlyMaximiseAndMinimiseAreActedOn) {
  struct Case {
    int request;
    bool keepsStored;
    TWindowState result;  // when not keepsStored
  };
  const Case cases[] = {
      {3, false, wsMaximized},  {7, false, wsMinimized}, {2, true, wsNormal},
      {10, true, wsNormal},     {0, true, wsNormal},     {-1, true, wsNormal},
      {1, true, wsNormal},      {6, true, wsNormal},     {11, true, wsNormal},
  };
  for (const TWindowState stored : {wsNormal, wsMinimized, wsMaximized}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "stored " << stored << ", request " << c.request);
      EXPECT_EQ(ApplyShowRequest(stored, c.request), c.keepsStored ? stored : c.result);
    }
  }
}

// Linux hands no request over, so the window opens as stored.
TEST(ShowRequest, TheDesktopRequestIsTheDefaultOne) {
  EXPECT_EQ(StartupShowRequest(), 10);
  EXPECT_EQ(ApplyShowRequest(wsMaximized, StartupShowRequest()), wsMaximized);
}

}  // namespace

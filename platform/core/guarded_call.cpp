// SPDX-License-Identifier: MIT
#include "platform/core/guarded_call.h"

#include "platform/core/failure_text.h"

namespace {

UncaughtErrorSink* currentSink = nullptr;

void WriteToStderr(std::exception_ptr error) noexcept {
  try {
    WriteStartupFailureToStderr(StartupFailureTextFor(error));
  } catch (...) {
    // Not even the text could be made; nothing is left to tell.
  }
}

}  // namespace

void SetUncaughtErrorSink(UncaughtErrorSink* sink) noexcept { currentSink = sink; }

void HandleUncaughtError(std::exception_ptr error) noexcept {
  if (currentSink) {
    currentSink->Show(error);
  } else {
    WriteToStderr(error);
  }
}

void PostUncaughtError(std::exception_ptr error) noexcept {
  if (currentSink) {
    currentSink->ShowLater(error);
  } else {
    WriteToStderr(error);
  }
}

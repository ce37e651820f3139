// SPDX-License-Identifier: MIT
// Every place where Qt calls into our code goes through CallGuarded, so that
// no exception ever unwinds through a Qt frame: what escapes is handed to the
// error sink and Qt gets a normal return. Painting goes through
// CallGuardedDeferred: a modal box opened inside a paint event would run a
// nested event loop in the middle of painting, so the error is shown once the
// current event is done.
#pragma once

#include <exception>
#include <utility>

// Where errors that escaped our code go. Until the application sets one up
// (its error box), they are written to standard error.
class UncaughtErrorSink {
 public:
  virtual ~UncaughtErrorSink() = default;
  // Shows the error now.
  virtual void Show(std::exception_ptr error) noexcept = 0;
  // Shows the error from the event loop, once the current event is done.
  virtual void ShowLater(std::exception_ptr error) noexcept = 0;
};

// nullptr brings back standard error.
void SetUncaughtErrorSink(UncaughtErrorSink* sink) noexcept;

void HandleUncaughtError(std::exception_ptr error) noexcept;
void PostUncaughtError(std::exception_ptr error) noexcept;

template <class Function>
void CallGuarded(Function&& function) noexcept {
  try {
    std::forward<Function>(function)();
  } catch (...) {
    HandleUncaughtError(std::current_exception());
  }
}

template <class Function>
void CallGuardedDeferred(Function&& function) noexcept {
  try {
    std::forward<Function>(function)();
  } catch (...) {
    PostUncaughtError(std::current_exception());
  }
}

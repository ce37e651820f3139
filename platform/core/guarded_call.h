// SPDX-License-Identifier: MIT
// Every place where Qt calls into our code goes through CallGuarded, so that
// no exception ever unwinds through a Qt frame: what escapes is handed to the
// application's error display and Qt gets a normal return.
#pragma once

#include <exception>
#include <utility>

// The error display; set up by the application object.
void HandleUncaughtError(std::exception_ptr error) noexcept;

// The same display, but from the event loop once the current event is done:
// for errors that arise where a modal box must not open, such as painting.
void PostUncaughtError(std::exception_ptr error) noexcept;

template <class Function>
void CallGuarded(Function&& function) noexcept {
  try {
    std::forward<Function>(function)();
  } catch (...) {
    HandleUncaughtError(std::current_exception());
  }
}

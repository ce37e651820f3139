// SPDX-License-Identifier: MIT
// The error box: how an error that nothing caught reaches the user. The box
// itself sits behind a small interface so that tests record it instead of
// blocking on a modal dialog.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/exceptions.h"

// The message with "." appended when its last character comes after "." in
// character-code order (letters, digits, "/", ":", "?", everything non-ASCII).
std::string ErrorBoxText(std::string_view message);

enum class MessageBoxIcon { Error };

struct MessageBoxRequest {
  std::string caption;
  std::string text;
  MessageBoxIcon icon = MessageBoxIcon::Error;
  std::vector<std::string> buttons;
  // Where the text quotes outside input; the box shows that part literally,
  // its invisible characters made visible, apart from the words around it.
  TextSpan input;
  // Read by assistive technology after the text; shown nowhere.
  std::string description;
};

// Shows a modal message box and returns when the user has dismissed it.
class MessageBoxPresenter {
 public:
  virtual ~MessageBoxPresenter() = default;
  virtual void Show(const MessageBoxRequest& request) = 0;
};

// The real box: Qt's message box, plain text only, modal for the whole
// application, placed over the window that was active, and never larger than
// the work area of the primary screen, however long the text.
MessageBoxPresenter& NativeMessageBox();

// Test seam: replaces the presenter until it is set back (nullptr = native).
void SetMessageBoxPresenter(MessageBoxPresenter* presenter);
MessageBoxPresenter& CurrentMessageBoxPresenter();

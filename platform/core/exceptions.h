// SPDX-License-Identifier: MIT
// The error family of the layer. Every error our code raises on purpose is an
// Exception with a UTF-8 message; the class name and the raise address feed the
// start-up failure text, so each class reports its own name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

// A stretch of a message in bytes. An error that quotes outside input, such
// as the pupil's answer, marks where the quote stands, so that the display
// can tell the program's words from the input's without parsing the sentence.
struct TextSpan {
  std::size_t offset = 0;
  std::size_t length = 0;
  bool operator==(const TextSpan&) const = default;
};

class Exception : public std::exception {
 public:
  explicit Exception(std::string message);
  // INPUT must lie inside MESSAGE; it is kept as given.
  Exception(std::string message, TextSpan input);
  ~Exception() override;

  const std::string& Message() const { return message_; }
  // The quoted outside input within Message(); empty when there is none.
  TextSpan Input() const { return input_; }
  virtual const char* ClassName() const { return "Exception"; }
  const char* what() const noexcept override { return message_.c_str(); }

  // Where the error was raised: the code address just past the constructor call.
  const void* RaiseAddress() const { return raiseAddress_; }

  // What the error means to the user, for assistive technology to read with
  // the message, which stays as it is; set by whoever knows more than the
  // code that raised it. Empty: nothing more to say.
  const std::string& Description() const { return description_; }
  void SetDescription(std::string description) { description_ = std::move(description); }

 private:
  std::string message_;
  TextSpan input_;
  std::string description_;
  const void* raiseAddress_;
};

#define DORVELIK_EXCEPTION_CLASS(Name, Base)                 \
  class Name : public Base {                                 \
   public:                                                   \
    using Base::Base;                                        \
    const char* ClassName() const override { return #Name; } \
  }

inline constexpr const char* kOutOfMemoryMessage = "Out of memory";

// Dropped by the error display without a word.
DORVELIK_EXCEPTION_CLASS(EAbort, Exception);
DORVELIK_EXCEPTION_CLASS(EConvertError, Exception);
DORVELIK_EXCEPTION_CLASS(EStreamError, Exception);
DORVELIK_EXCEPTION_CLASS(EReadError, EStreamError);
DORVELIK_EXCEPTION_CLASS(EOutOfMemory, Exception);
DORVELIK_EXCEPTION_CLASS(EInvalidGraphic, Exception);
DORVELIK_EXCEPTION_CLASS(EJPEG, EInvalidGraphic);
DORVELIK_EXCEPTION_CLASS(EClassNotFound, EReadError);

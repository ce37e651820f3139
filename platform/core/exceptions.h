// SPDX-License-Identifier: MIT
// The error family of the layer. Every error our code raises on purpose is an
// Exception with a UTF-8 message; the class name and the raise address feed the
// start-up failure text, so each class reports its own name.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

class Exception : public std::exception {
 public:
  explicit Exception(std::string message);
  ~Exception() override;

  const std::string& Message() const { return message_; }
  virtual const char* ClassName() const { return "Exception"; }
  const char* what() const noexcept override { return message_.c_str(); }

  // Where the error was raised: the code address just past the constructor call.
  const void* RaiseAddress() const { return raiseAddress_; }

 private:
  std::string message_;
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

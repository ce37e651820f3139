// SPDX-License-Identifier: MIT
// The start-up failure text: "Exception <class> in module <module> at
// <address>." and the message on its own line.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <stdexcept>
#include <string>

#include "platform/core/exceptions.h"
#include "platform/shell/startup_failure.h"
#include "shell_fixture.h"

namespace {

TEST(StartupFailureText, FillsTheTemplate) {
  struct Case {
    const char* className;
    const char* module;
    std::uint32_t address;
    const char* message;
    const char* text;
  };
  const Case cases[] = {
      {"EReadError", "dorvelik", 0x1234ABCD, "msg",
       "Exception EReadError in module dorvelik at 1234ABCD.\r\nmsg.\r\n"},
      // Eight digits, leading zeros kept, capitals.
      {"EOutOfMemory", "dorvelik", 0x1F, "Out of memory",
       "Exception EOutOfMemory in module dorvelik at 0000001F.\r\nOut of memory.\r\n"},
      {"EReadError", "dorvelik", 0, "",
       "Exception EReadError in module dorvelik at 00000000.\r\n\r\n"},
      {"E", "m", 0xFFFFFFFF, "x", "Exception E in module m at FFFFFFFF.\r\nx.\r\n"},
      {"E", "m", 0xabcdef, "x", "Exception E in module m at 00ABCDEF.\r\nx.\r\n"},
      // Only a final "." is left alone here; unlike the loop's box, ")" and
      // "-" still get one.
      {"E", "m", 1, "Out of memory.", "Exception E in module m at 00000001.\r\nOut of memory.\r\n"},
      {"E", "m", 1, "(x)", "Exception E in module m at 00000001.\r\n(x).\r\n"},
      {"E", "m", 1, "a -", "Exception E in module m at 00000001.\r\na -.\r\n"},
      {"E", "m", 1, "Why?", "Exception E in module m at 00000001.\r\nWhy?.\r\n"},
      {"E", "m", 1, "Ошибка", "Exception E in module m at 00000001.\r\nОшибка.\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(StartupFailureText(c.className, c.module, c.address, c.message), c.text);
  }
}

template <class Error>
std::exception_ptr Raised(const char* message) {
  try {
    throw Error(message);
  } catch (...) {
    return std::current_exception();
  }
}

// The class name is the thrown class's own, the module is this binary, and
// the address lies inside it.
TEST(StartupFailureText, NamesTheClassAndTheModuleOfOurErrors) {
  struct Case {
    std::exception_ptr error;
    const char* className;
    const char* message;
  };
  const Case cases[] = {
      {Raised<EOutOfMemory>("Out of memory"), "EOutOfMemory", "Out of memory."},
      {Raised<EReadError>("Stream read error"), "EReadError", "Stream read error."},
      {Raised<EClassNotFound>("Class TFoo not found"), "EClassNotFound", "Class TFoo not found."},
      {Raised<EConvertError>("'' is not a valid integer value"), "EConvertError",
       "'' is not a valid integer value."},
      {Raised<Exception>("Done."), "Exception", "Done."},
  };
  const std::regex form("Exception (\\S+) in module (\\S+) at ([0-9A-F]{8})\\.\r\n(.*)\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className);
    const std::string text = StartupFailureTextFor(c.error);
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(text, parts, form)) << testing::PrintToString(text);
    EXPECT_EQ(parts[1], c.className);
    EXPECT_EQ(parts[2], kTestModule);
    EXPECT_EQ(parts[4], c.message);

    // An offset within this binary, not an absolute address cut to 32 bits.
    Dl_info self{};
    ASSERT_NE(dladdr(reinterpret_cast<const void*>(&Raised<Exception>), &self), 0);
    const auto offset = std::stoul(parts[3].str(), nullptr, 16);
    Dl_info at{};
    ASSERT_NE(dladdr(static_cast<const char*>(self.dli_fbase) + offset, &at), 0);
    EXPECT_EQ(at.dli_fbase, self.dli_fbase);
  }
}

// Whatever else escapes still gets the whole template, with the class name
// as the source spells it.
TEST(StartupFailureText, CoversErrorsOutsideOurFamily) {
  struct Case {
    std::exception_ptr error;
    const char* className;    // regex
    const char* messageLine;  // regex
  };
  const Case cases[] = {
      {std::make_exception_ptr(std::runtime_error("disk on fire")), "std::runtime_error",
       "disk on fire\\."},
      {std::make_exception_ptr(std::logic_error("bad state.")), "std::logic_error", "bad state\\."},
      {std::make_exception_ptr(std::bad_alloc()), "EOutOfMemory", "Out of memory\\."},
      {std::make_exception_ptr(42), "\\S+", "[^\r\n]*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className);
    const std::string text = StartupFailureTextFor(c.error);
    const std::regex form(std::string("Exception ") + c.className +
                          R"( in module PlatformShell\.Tests)" + " at [0-9A-F]{8}\\.\r\n" +
                          c.messageLine + "\r\n");
    EXPECT_TRUE(std::regex_match(text, form)) << testing::PrintToString(text);
  }
}

// With a GUI application the failure goes to the box, captioned "Application
// Error", and the exit code is 1.
TEST_F(ShellTest, ReportStartupFailureShowsTheBoxAndGivesOne) {
  RecordBoxes();
  EXPECT_EQ(ReportStartupFailure(Raised<EReadError>("Stream read error")), 1);
  ASSERT_EQ(recorder_.requests.size(), 1u);
  const auto& box = recorder_.requests.front();
  EXPECT_EQ(box.caption, "Application Error");
  EXPECT_EQ(box.text.rfind("Exception EReadError in module PlatformShell.Tests at ", 0), 0u)
      << box.text;
  EXPECT_TRUE(box.text.ends_with(".\r\nStream read error.\r\n")) << box.text;
  EXPECT_EQ(box.icon, MessageBoxIcon::Error);
  EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
}

}  // namespace

// SPDX-License-Identifier: MIT
#include "platform/core/failure_text.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "platform/core/exceptions.h"

std::string StartupFailureText(std::string_view className, std::string_view moduleName,
                               std::uint32_t address, std::string_view message) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08" PRIX32, address);
  std::string text = "Exception ";
  text.append(className).append(" in module ").append(moduleName).append(" at ").append(hex);
  text.append(".\r\n").append(message);
  if (!message.empty() && message.back() != '.') text += '.';
  text += "\r\n";
  return text;
}

namespace {

struct ModuleAddress {
  std::string module;
  std::uint32_t offset = 0;
};

std::string BaseName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The executable's own file name: the loader reports the main program under
// whatever name it was started by, which need not be the file's.
std::string ExecutableName() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? BaseName(std::string_view(path, static_cast<std::size_t>(length))) : "";
}

// The module that holds the code address and the address's offset inside it.
ModuleAddress LocateInModule(const void* address) {
  ModuleAddress result;
  Dl_info info{};
  Dl_info self{};
  const bool known = address && dladdr(address, &info);
  const bool selfKnown = dladdr(reinterpret_cast<const void*>(&ExecutableName), &self);
  if (known) {
    const auto base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    result.offset = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address) - base);
  }
  if (known && info.dli_fname && !(selfKnown && info.dli_fbase == self.dli_fbase)) {
    result.module = BaseName(info.dli_fname);  // a shared library
  } else {
    result.module = ExecutableName();
  }
  return result;
}

// The class name as a reader knows it from the source, not the mangled form.
std::string ReadableClassName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

}  // namespace

std::string StartupFailureTextFor(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    const ModuleAddress where = LocateInModule(e.RaiseAddress());
    return StartupFailureText(e.ClassName(), where.module, where.offset, e.Message());
  } catch (const std::bad_alloc&) {
    const ModuleAddress where = LocateInModule(nullptr);
    return StartupFailureText("EOutOfMemory", where.module, 0, kOutOfMemoryMessage);
  } catch (const std::exception& e) {
    const ModuleAddress where = LocateInModule(nullptr);
    return StartupFailureText(ReadableClassName(typeid(e)), where.module, 0, e.what());
  } catch (...) {
    const ModuleAddress where = LocateInModule(nullptr);
    return StartupFailureText("Exception", where.module, 0, "Unknown error");
  }
}

void WriteStartupFailureToStderr(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

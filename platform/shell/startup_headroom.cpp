// SPDX-License-Identifier: MIT
#include "platform/shell/startup_headroom.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <algorithm>

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Threads Qt starts after the application object: the session bus's, the
// accessibility bridge's and one for the event loop's helpers.
constexpr std::size_t kLaterThreads = 3;

// Fonts, the window's objects and the decoded pictures beyond the two pixel
// buffers, as measured on a 1280 x 1024 screen (about 7 MiB), with a margin.
constexpr std::size_t kOtherNeed = 12 * kMiB;

// A new thread's stack is as large as the stack limit says, as the C library
// sizes it; without a limit it takes its own default.
std::size_t ThreadStackSize() {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 8 * kMiB;
  return std::max<std::size_t>(limit.rlim_cur, kMiB);
}

}  // namespace

void ShareOneMallocArena() { mallopt(M_ARENA_MAX, 1); }

std::size_t StartupAddressSpaceNeed(int screenWidth, int screenHeight) {
  const std::size_t pixels = static_cast<std::size_t>(std::max(screenWidth, 0)) *
                             static_cast<std::size_t>(std::max(screenHeight, 0));
  return kLaterThreads * ThreadStackSize() + 2 * 4 * pixels + kOtherNeed;
}

std::size_t AddressSpaceNeedBeforeApplication() {
  // The application object took about 15 MiB, its reader thread's stack of
  // 8 MiB among them. The screen is not known yet.
  return 10 * kMiB + ThreadStackSize() + StartupAddressSpaceNeed(0, 0);
}

bool AddressSpaceAvailable(std::size_t bytes) {
  // Address space only: nothing is committed, and without a limit on it the
  // mapping is a formality.
  void* room = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) return false;
  munmap(room, bytes);
  return true;
}

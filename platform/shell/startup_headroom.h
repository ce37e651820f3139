// SPDX-License-Identifier: MIT
// Whether the process has the address space left to finish starting up.
// Under a limit on address space (ulimit -v) that is too small, what fails
// first lies inside Qt, fontconfig and the C library, where nothing of ours
// can catch it: a thread Qt cannot start leaves the main thread waiting for
// ever for its D-Bus connection, fontconfig follows a null pointer it did not
// check, a backing store that could not be allocated leaves the window black,
// and an application object whose display connection failed half-way waits
// for ever for its reader thread. So the program asks for the room it will
// need, in one piece, and gives it straight back: before the application
// object is made, and again once the screen's size is known. Where the room
// is not there it fails as any start-up does.
//
// The figures are measured on Debian 12's Qt 6.4 and may need a look when
// the libraries change: tests/e2e/memory_limit_sweep.sh shows where
// a start fails and how.
#pragma once

#include <cstddef>

// One malloc arena for all threads. Each thread that allocates would
// otherwise reserve an arena of its own, 64 MiB of address space taken
// whenever that much happens to be free: the room left would then depend on
// the limit itself, and a larger limit could leave less of it. Call first.
void ShareOneMallocArena();

// The address space start-up still takes once the application object exists:
// the stacks of the threads Qt starts later, two pixel buffers of the
// screen's size (the window's backing store and its background picture), and
// what the fonts and the window's objects take, with a margin.
std::size_t StartupAddressSpaceNeed(int screenWidth, int screenHeight);

// The same before the application object exists, which takes its own share
// (the platform plugin, the display connection and its reader thread).
std::size_t AddressSpaceNeedBeforeApplication();

// True when that many bytes of address space can be taken now.
bool AddressSpaceAvailable(std::size_t bytes);

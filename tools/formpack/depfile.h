// SPDX-License-Identifier: MIT
// The dependency file the packer leaves for the build tool, so that a changed
// picture packs the description again although only the description names it.
// Written in the Make rule syntax that Ninja, CMake and GNU Make all read:
//
//   <target>: <prerequisite> <prerequisite> ...
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One path as a word of a dependency rule: a blank or tab is escaped with a
// backslash (and the backslashes right before it doubled, since 2N+1 of them
// before a blank stand for N and a blank), "#" as "\#" and "$" as "$$".
// Throws EStreamError for a path holding a line break, which no rule can.
std::string DepfileWord(const std::filesystem::path& path);

// The whole file: one rule, `target` made from `prerequisites` in their
// order, ending in a line break.
std::string DepfileText(const std::filesystem::path& target,
                        const std::vector<std::filesystem::path>& prerequisites);

// SPDX-License-Identifier: MIT
// The application title: derived once from the executable's file name. It labels
// the taskbar entry and captions every error box; it is never the main window's
// caption.
#pragma once

#include <string>
#include <string_view>

// "/usr/bin/ABC.EXE" gives "Abc", "x.y.exe" gives "x": the file name cut at its
// first ".", everything after the first character in lower case.
std::string ApplicationTitleFromPath(std::string_view executablePath);

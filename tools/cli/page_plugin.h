#pragma once

#include "game/page_layout.h"

#include <string>
#include <vector>

// The drawing of page files lives in a module of its own, the only part of
// tessarine-cli that needs Qt: export and book load it when they write a file,
// so that every other command starts without the GUI libraries. Module and
// program come from one build and are installed together.

// The module's file name, looked for in the program's library folder
// (platform::LibraryFolder).
inline constexpr const char* PagePluginFileName = "tessarine-pages.so";

// The function the module exports under the name PagePluginEntry: writes the
// pages as PDF or SVG by the path's extension, the file replaced only once
// complete; false, with reason saying why, when it could not be written.
using TWritePagesFunction = bool (*)(const std::string& path, const std::vector<TPage>& pages,
                                     std::string& reason);
inline constexpr const char* PagePluginEntry = "TessarineWritePages";

#pragma once

#include "game/page_layout.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// What became of pages written to a file.
enum class TPageFileResult {
    Written,
    Failed,      // the file could not be written
    Unavailable, // the drawing, which needs Qt, cannot be had: built without Qt, or its module
                 // missing
};

// True for a path ending in ".pdf" or ".svg", in any case.
bool IsPageFilePath(std::string_view path);

// Writes the pages as PDF or SVG, by the path's extension, on Qt's offscreen
// platform; the file is replaced only once complete. why says why it was not
// written, or why the drawing is Unavailable.
TPageFileResult WritePageFile(const std::string& path, const std::vector<TPage>& pages,
                              std::string& why);

// Writes the pages for the command and returns its exit status, after a
// line on err when they were not written.
int WritePagesOf(std::string_view command, const std::string& path, const std::vector<TPage>& pages,
                 std::ostream& err);

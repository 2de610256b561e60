/*
 * Recognises page files by their extension and turns the result of WritePageFile into an exit
 * status, with a line on err unless the file was written.
 */
#include "tools/cli/page_files.h"

#include "tools/cli/commands.h"

#include <algorithm>
#include <cctype>
#include <ostream>

bool IsPageFilePath(std::string_view path) {
    const auto endsWith = [path](std::string_view suffix) {
        // Strictly longer, so a bare ".pdf" with no name before it does not count.
        return path.size() > suffix.size() &&
               std::equal(suffix.begin(), suffix.end(), path.end() - suffix.size(),
                          [](char wanted, char given) {
                              // Only the path's character is lowered, so the suffixes must be
                              // given in lower case. The cast is needed because tolower is
                              // undefined for negative char values.
                              return wanted == std::tolower(static_cast<unsigned char>(given));
                          });
    };
    return endsWith(".pdf") || endsWith(".svg");
}

int WritePagesOf(std::string_view command, const std::string& path, const std::vector<TPage>& pages,
                 std::ostream& err) {
    std::string why;
    switch (WritePageFile(path, pages, why)) {
    case TPageFileResult::Written:
        return ExitSuccess;
    case TPageFileResult::Failed:
        err << "tessarine-cli " << command << ": cannot write " << FileNameInMessages(path) << ": "
            << why << '\n';
        return ExitNotWritten;
    case TPageFileResult::Unavailable:
        break;
    }
    err << "tessarine-cli " << command << ": " << why << '\n';
    return ExitUnavailable;
}

#include "tools/cli/page_files.h"

#include <algorithm>
#include <cctype>

bool IsPageFilePath(std::string_view path) {
    const auto endsWith = [path](std::string_view suffix) {
        return path.size() > suffix.size() &&
               std::equal(suffix.begin(), suffix.end(), path.end() - suffix.size(),
                          [](char wanted, char given) {
                              return wanted == std::tolower(static_cast<unsigned char>(given));
                          });
    };
    return endsWith(".pdf") || endsWith(".svg");
}

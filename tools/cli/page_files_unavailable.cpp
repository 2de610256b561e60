// tessarine-cli without Qt, which draws the page files.
#include "tools/cli/page_files.h"

TPageFileResult WritePageFile(const std::string&, const std::vector<TPage>&, std::string&) {
    return TPageFileResult::Unavailable;
}

// tessarine-cli without Qt, which draws the page files.
#include "tools/cli/page_files.h"

TPageFileResult WritePageFile(const std::string&, const std::vector<TPage>&, std::string& why) {
    why = "this tessarine-cli was built without Qt, which draws the files";
    return TPageFileResult::Unavailable;
}
